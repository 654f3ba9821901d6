-- TF_PesquisaMultiplaSelecao5: the movement species after a search with "Contendo" in lower case
SELECT * FROM (
SELECT E.CODIGO_ESPECIE "Espécie",        E.DESCRICAO "Descrição"   FROM ZEMRA_MAT.ESPECIE E ORDER BY E.CODIGO_ESPECIE
)
/* Clausula WHERE */
WHERE LOWER("Descrição") LIKE '%de%'
/* Clausula ORDER BY */
ORDER BY "Descrição"
