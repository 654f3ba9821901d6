-- Translate: the text the error window shows for a raw error message
select zemra.pkg_erro.mensagem_erro(:1) mensagem from dual
