 Select p.descricao from zemra_ven.produto p , zemra_ven.linha l 
   where l.codigo_linha  = decode(:codigo_linha,0,codigo_linha,:codigo_linha) 
     and p.id_tipo_conservacao = decode(:id_tipo_conservacao,0,id_tipo_conservacao,:id_tipo_conservacao) 
     and p.codigo_produto  = :codigo_produto  and l.sequencial_linha = p.sequencial_linha 
