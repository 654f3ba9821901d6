-- UsuarioBanco: the database user for the report header
select user "USER" from dual
