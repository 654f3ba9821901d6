select zemra.pkg_erro.mensagem_erro(:mensagem) mensagem from dual
