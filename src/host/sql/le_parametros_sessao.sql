select * from zemra.zemra_session where name like '*BDE*%' order by n_value
