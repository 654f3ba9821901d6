select imprime_lote_abate_testeira
from zemra_pcp.parametros p
where p.codigo_empresa = :codigo_empresa
