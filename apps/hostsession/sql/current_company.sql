select ZEMRA.PKG_ZEMRA.Get_Empresa EMPRESA from dual
