-- LogotipoEmpresa: the current company's logo for the report header
SELECT LOGOTIPO FROM ZEMRA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = ZEMRA.PKG_ZEMRA.GET_EMPRESA
