-- EmpresaAtual: the session's current company
select ZEMRA.PKG_ZEMRA.Get_Empresa EMPRESA from dual
