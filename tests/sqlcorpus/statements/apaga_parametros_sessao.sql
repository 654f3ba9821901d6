-- LeParametrosSessao: consumes the settings it has read
delete zemra.zemra_session where name like '*BDE*%'
