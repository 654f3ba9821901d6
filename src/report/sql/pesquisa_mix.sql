SELECT pm.id_produto_mix "Código",        pm.descricao "Descrição"    FROM zemra_ven.produto_mix pm  ORDER BY pm.id_produto_mix ASC
