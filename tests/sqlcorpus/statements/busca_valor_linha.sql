-- BuscaValor from edLinhaExit: the product line's description
SELECT DESCRICAO FROM ZEMRA_VEN.LINHA WHERE CODIGO_LINHA = :1
