select l.numero_lote "Número Lote", l.data "Data Abate", l.sequencia "Sequência"
  from zemra_pec.lote_abate l, zemra_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado = l.id_ordem_compra_gado
   and o.codigo_empresa = :codigo_empresa
 order by l.data desc
