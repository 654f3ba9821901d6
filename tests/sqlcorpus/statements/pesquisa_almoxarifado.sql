-- b_almoxarifadoClick: warehouses of the chosen company for the search dialog with situation filter
select codigo_almoxarifado "Código", nome "Descrição", ativo
  from zemra_mat.almoxarifado
 where codigo_empresa = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa)
 order by codigo_almoxarifado
