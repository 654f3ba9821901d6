-- Q_Parametros (AjustaPainelLoteAbate): whether the company prints the slaughter-lot panel
select imprime_lote_abate_testeira
from zemra_pcp.parametros p
where p.codigo_empresa = :codigo_empresa
