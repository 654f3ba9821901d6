-- BuscaValor from the report run: the line key bound as P_LINHA
SELECT SEQUENCIAL_LINHA FROM ZEMRA_VEN.LINHA WHERE CODIGO_LINHA = :1
