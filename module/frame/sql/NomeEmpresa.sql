select RAZAO_SOCIAL NOME from ORVIK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
