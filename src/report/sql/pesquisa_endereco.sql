select e.busca "Código", e.descricao "Descrição", e.ativo ATIVO
  from zemra_mat.endereco_almoxarifado e, zemra_mat.camara c
 where c.id_camara = e.id_camara
   and e.codigo_almoxarifado = decode(:codigo_almoxarifado, 0, e.codigo_almoxarifado, :codigo_almoxarifado)
   and c.codigo_camara = decode(:codigo_camara, 0, c.codigo_camara, :codigo_camara)
 order by e.descricao
