delete zemra.zemra_session where name like '*BDE*%'
