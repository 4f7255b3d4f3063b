BEGIN 
  ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE(:P_CODIGO_EMPRESA, 
                                     :P_DATA_INICIAL, 
                                     :P_DATA_FINAL, 
                                     :P_SEQUENCIAL_PEDIDO, 
                                     :P_SEQUENCIAL_PRODUTO); 
END; 
