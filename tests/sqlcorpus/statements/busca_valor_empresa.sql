-- BuscaValor from edt_empresaExit: the company's name
SELECT Razao_Social FROM ZEMRA_FIS.Empresa WHERE Codigo_empresa = :1
