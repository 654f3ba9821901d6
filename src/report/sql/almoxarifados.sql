select a.codigo_almoxarifado "Código",
       a.nome "Descrição",
       a.ativo
  from zemra_mat.almoxarifado a
 where a.codigo_empresa = decode(:codigo_empresa, 0, a.codigo_empresa, :codigo_empresa)
 order by a.codigo_almoxarifado
