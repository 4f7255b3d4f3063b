select ORVIK.PKG_ORVIK.Get_Empresa EMPRESA from dual
