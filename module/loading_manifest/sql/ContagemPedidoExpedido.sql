SELECT /*PRG #325*/                              
       COUNT(1) CONT                             
  FROM ORVIK_VEN.PEDIDO p, ORVIK_VEN.ITEM_pedido it, orvik_ven.item_pedido_lote il  
 WHERE p.sequencial_pedido = it.sequencial_pedido
   AND it.sequencial_item_pedido = il.sequencial_item_pedido
   AND p.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
