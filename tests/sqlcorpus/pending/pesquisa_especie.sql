-- btnEspecieMovimentoClick: movement species for the multiple-selection dialog
SELECT E.CODIGO_ESPECIE "Espécie",        E.DESCRICAO "Descrição"   FROM ZEMRA_MAT.ESPECIE E ORDER BY E.CODIGO_ESPECIE
