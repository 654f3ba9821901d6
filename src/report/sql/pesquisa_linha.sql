SELECT /*PRG# 8303*/ * from( select codigo_linha "Código",        descricao  "Linha"   from zemra_ven.linha  union all select '0' "Código",        ' <Todas>' "Linha"   from dual ) order by "Linha"  
