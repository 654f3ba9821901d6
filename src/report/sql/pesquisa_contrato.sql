SELECT * FROM (
select id_ordem_venda "Id", substr(descricao, 1, 55) "Ordem venda", numero_referencia_cliente "Número ref."
  from zemra_ven.ordem_venda
 where codigo_empresa = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa)
union all
select 0 "Id", '  <Todos>' "Ordem venda", ' ' "Número ref." from dual
union all
select -1 "Id", ' <Sem Contrato>' "Ordem venda", ' ' "Número ref." from dual
) order by "Ordem venda"
