 SELECT p.almoxarifado_padrao 
   FROM zemra_ven.parametros p 
  WHERE p.codigo_empresa = :codigo_empresa 
