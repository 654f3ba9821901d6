-- F_PesquisaGlobal5Report: the warehouse search as it opens, on the active rows
SELECT T.*  FROM (
select codigo_almoxarifado "Código", nome "Descrição", ativo
  from zemra_mat.almoxarifado
 where codigo_empresa = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa)
 order by codigo_almoxarifado
) T 
/* Clausula WHERE */
WHERE UPPER("Descrição") LIKE '%%'
/* Clausula ORDER BY */
 AND ATIVO = 1 
