-- BuscaValor from edCamaraExit: the chamber's description
SELECT DESCRICAO FROM ZEMRA_MAT.CAMARA WHERE CODIGO_CAMARA = :1
