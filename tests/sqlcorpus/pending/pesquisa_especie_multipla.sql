-- TF_PesquisaMultiplaSelecao5: the movement species after a search with "Contendo" in lower case
SELECT * FROM (
{lista}
)
/* Clausula WHERE */
WHERE LOWER("Descrição") LIKE '%de%'
/* Clausula ORDER BY */
ORDER BY "Descrição"
