-- PesquisaAlmoxarifado: the typed warehouse among the company's warehouses
 SELECT T.* FROM ( 
select codigo_almoxarifado "Código", nome "Descrição", ativo
  from zemra_mat.almoxarifado
 where codigo_empresa = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa)
 order by codigo_almoxarifado
 ) T
 WHERE "Código" = :codigo_almoxarifado 
