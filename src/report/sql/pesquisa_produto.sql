SELECT * FROM (
select p.codigo_produto "Código Produto", p.descricao "Descrição"
  from zemra_ven.produto p, zemra_ven.linha l
 where l.sequencial_linha = p.sequencial_linha
   and l.codigo_linha = decode(:codigo_linha, '0', l.codigo_linha, :codigo_linha)
   and p.id_tipo_conservacao = decode(:id_tipo_conservacao, 0, p.id_tipo_conservacao, :id_tipo_conservacao)
union all
select '0' "Código Produto", '<Todos>' "Descrição" from dual
) order by "Código Produto"
