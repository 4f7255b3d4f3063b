Order By Sequencial_Romaneio, 
         local_embarque, 
         tipo_embalagem, 
         ordem_carregamento,
         sequencial_pedido 
