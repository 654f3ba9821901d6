-- LeParametrosSessao: the session's database settings written by the host
select * from zemra.zemra_session where name like '*BDE*%' order by n_value
