select e.busca                                                                                              
,    e.descricao                                                                                            
,    e.id_endereco_almoxarifado                                                                             
from zemra_mat.camara c                                                                                     
inner join  zemra_mat.endereco_almoxarifado e                                                               
on c.id_camara = e.id_camara                                                                                
where c.codigo_camara       = decode(nvl(:codigo_camara,0),0,c.codigo_camara,:codigo_camara)                
and e.codigo_almoxarifado = decode(nvl(:codigo_almoxarifado,0),0,e.codigo_almoxarifado,:codigo_almoxarifado)
and e.busca               = :codigo_endereco                                                                
