select RAZAO_SOCIAL NOME from ZEMRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
