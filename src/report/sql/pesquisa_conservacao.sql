select id_tipo_conservacao "Código",          descricao           "Descrição"  from zemra_ven.tipo_conservacao        order by id_tipo_conservacao          
