SELECT /*PRG#7780*/ C.tabela_pauta  
  FROM orvik.config_orvik C
