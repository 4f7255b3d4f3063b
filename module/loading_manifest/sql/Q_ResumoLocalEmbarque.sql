SELECT /*PRG #325*/ TMP.*,
       SUM(QUANTIDADE) OVER(PARTITION BY TMP.TIPO_RESUMO) QUANTIDADE_ACUMULADA,
       SUM(PESO) OVER(PARTITION BY TMP.TIPO_RESUMO) PESO_ACUMULADO,
       Orvik_Ven.PKG_Romaneio.CONCATENA_OBSERVACAO_TODAS(:SEQUENCIAL_ROMANEIO) Observacao
  FROM (
         SELECT TIPO_RESUMO,
                CODIGO_PRODUTO,
                DESCRICAO_PRODUTO,
                NUMERO_INVOICE,
                ID_ORDEM_VENDA,
                NUMERO_CONTAINER,
                SUM(QUANTIDADE) QUANTIDADE,
                SUM(PESO) PESO,
                TIPO_EMBALAGEM
           FROM (
                  /* PEÇAS */
                  SELECT 'Peças' TIPO_RESUMO,
                         CODIGO_PRODUTO,
                         DESCRICAO_PRODUTO,
                         NUMERO_INVOICE,
                         ID_ORDEM_VENDA,
                         NUMERO_CONTAINER,
                         (CASE WHEN NOT ((PEDIDO = EXPEDIDO AND TEM_ITEM_LOTE = 0) OR (EXPEDIDO = 0 AND TEM_ITEM_LOTE = 0)) THEN QUANTIDADE_EXPEDIDO
                              ELSE QUANTIDADE END) QUANTIDADE, --DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) QUANTIDADE
                         NVL(DECODE(PESO,0,((CASE WHEN NOT ((PEDIDO = EXPEDIDO AND TEM_ITEM_LOTE = 0) OR (EXPEDIDO = 0 AND TEM_ITEM_LOTE = 0)) THEN QUANTIDADE_EXPEDIDO
                                             ELSE QUANTIDADE END) * PESO_LIQUIDO),PESO),0) PESO,
                         NVL(TIPO,'Outros') TIPO_EMBALAGEM
                    FROM (
                           SELECT PR.CODIGO_PRODUTO,
                                  PR.DESCRICAO DESCRICAO_PRODUTO,
                                  I.QUANTIDADE_EXPEDIDO,
                                  I.QUANTIDADE,
                                  PR.PESO_LIQUIDO,

                                  NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP
                                        WHERE IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),0) PESO,

                                (SELECT COUNT(1)
                                   FROM ORVIK_VEN.PEDIDO P2
                                  WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                  AND P2.SITUACAO NOT IN ('E','C')) PEDIDO,

                                ( SELECT COUNT(1)
                                    FROM ORVIK_VEN.PEDIDO P2
                                   WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                     AND NOT EXISTS ( SELECT 1
                                                        FROM ORVIK_VEN.ITEM_PEDIDO
                                                       WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO
                                                         AND EXPEDIDO = 0 )) EXPEDIDO,

                                ( SELECT COUNT(1)
                                    FROM ORVIK_VEN.PEDIDO P3, ORVIK_VEN.ITEM_PEDIDO I3, ORVIK_VEN.ITEM_PEDIDO_LOTE IL
                                   WHERE I3.SEQUENCIAL_PEDIDO      = P3.SEQUENCIAL_PEDIDO
                                     AND IL.SEQUENCIAL_ITEM_PEDIDO = I3.SEQUENCIAL_ITEM_PEDIDO
                                     AND P3.SEQUENCIAL_ROMANEIO    = P.SEQUENCIAL_ROMANEIO
                                     AND I3.Sequencial_Item_Pedido = I.Sequencial_Item_Pedido
                                     AND I3.EXPEDIDO = 1 /*verifica por item do pedido se foi expedido*/ ) TEM_ITEM_LOTE
                                  ,IV.NUMERO_INVOICE
                                  ,O.ID_ORDEM_VENDA
                                  ,C.NUMERO_CONTAINER
                                  ,EM.TIPO
                             FROM ORVIK_VEN.LINHA LI
                                 ,ORVIK_VEN.PRODUTO PR
                                 ,ORVIK_VEN.ITEM_PEDIDO I
                                 ,ORVIK_VEN.PEDIDO P
                                 ,ORVIK_VEN.CONTAINER C
                                 ,ORVIK_VEN.INVOICE IV
                                 ,ORVIK_VEN.ORDEM_VENDA O
                                 ,ORVIK_VEN.EMBALAGEM EM
                            WHERE NVL(LI.LOCAL_EMBARQUE,0)  = :LOCAL_EMBARQUE
                              AND LI.SEQUENCIAL_LINHA       = PR.SEQUENCIAL_LINHA
                              AND P.SEQUENCIAL_PEDIDO       = C.SEQUENCIAL_PEDIDO(+)
                              AND C.ID_INVOICE              = IV.ID_INVOICE(+)
                              AND IV.ID_ORDEM_VENDA         = O.ID_ORDEM_VENDA(+)
                              AND PR.ESPECIE_VOLUME LIKE 'PC'
                              AND PR.SEQUENCIAL_PRODUTO     = I.SEQUENCIAL_PRODUTO
                              AND I.TIPO_UNIDADE_MEDIDA     = 'U'
                              AND I.ROTULO IS NULL /*ITENS NÃO CANCELADOS*/
                              AND P.SITUACAO NOT IN ('E','C')
                              AND I.SEQUENCIAL_PEDIDO       = P.SEQUENCIAL_PEDIDO
                              AND PR.ID_EMBALAGEM           = EM.ID_EMBALAGEM(+)
                              AND NVL(EM.TIPO,'Outros')     = DECODE(:TIPO_EMBALAGEM,'',NVL(EM.TIPO,'Outros'), :TIPO_EMBALAGEM)
                              AND P.SEQUENCIAL_ROMANEIO     = :SEQUENCIAL_ROMANEIO)
                  UNION ALL
                  SELECT 'Peças' TIPO_RESUMO,
                         CODIGO_PRODUTO,
                         DESCRICAO_PRODUTO,
                         NUMERO_INVOICE,
                         ID_ORDEM_VENDA,
                         NUMERO_CONTAINER,
                         (CASE WHEN NOT ((PEDIDO = EXPEDIDO AND TEM_ITEM_LOTE = 0) OR (EXPEDIDO = 0 AND TEM_ITEM_LOTE = 0)) THEN QUANTIDADE_EXPEDIDO
                              ELSE DECODE(PESO_LIQUIDO,0,0,ROUND((QUANTIDADE_PESO / PESO_LIQUIDO),2)) END) QUANTIDADE, --DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) QUANTIDADE
                         NVL(DECODE(PESO,0, QUANTIDADE_PESO, PESO),0) PESO,
                         NVL(TIPO,'Outros') TIPO_EMBALAGEM
                    FROM (
                           SELECT PR.CODIGO_PRODUTO,
                                  PR.DESCRICAO DESCRICAO_PRODUTO,
                                  I.QUANTIDADE_EXPEDIDO,
                                  PR.PESO_LIQUIDO,
                                  DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, DECODE(PR.PESO_LIQUIDO,0,0,ROUND((I.QUANTIDADE/PR.PESO_LIQUIDO),2))) QUANTIDADE,
                                  I.QUANTIDADE QUANTIDADE_PESO,

                                  NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP
                                        WHERE I.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO),0) PESO,

                                (SELECT COUNT(1)
                                   FROM ORVIK_VEN.PEDIDO P2
                                  WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                  AND P2.SITUACAO NOT IN ('E','C')) PEDIDO,

                                ( SELECT COUNT(1)
                                    FROM ORVIK_VEN.PEDIDO P2
                                   WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                     AND NOT EXISTS ( SELECT 1
                                                        FROM ORVIK_VEN.ITEM_PEDIDO
                                                       WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO
                                                         AND EXPEDIDO = 0 )) EXPEDIDO,

                                ( SELECT COUNT(1)
                                    FROM ORVIK_VEN.PEDIDO P3, ORVIK_VEN.ITEM_PEDIDO I3, ORVIK_VEN.ITEM_PEDIDO_LOTE IL
                                   WHERE I3.SEQUENCIAL_PEDIDO      = P3.SEQUENCIAL_PEDIDO
                                     AND IL.SEQUENCIAL_ITEM_PEDIDO = I3.SEQUENCIAL_ITEM_PEDIDO
                                     AND P3.SEQUENCIAL_ROMANEIO    = P.SEQUENCIAL_ROMANEIO
                                     AND I3.Sequencial_Item_Pedido = I.Sequencial_Item_Pedido
                                     AND I3.EXPEDIDO = 1 /*verifica por item do pedido se foi expedido*/ ) TEM_ITEM_LOTE
                                  ,IV.NUMERO_INVOICE
                                  ,O.ID_ORDEM_VENDA
                                  ,C.NUMERO_CONTAINER
                                  ,EM.TIPO
                             FROM ORVIK_VEN.LINHA LI
                                 ,ORVIK_VEN.PRODUTO PR
                                 ,ORVIK_VEN.ITEM_PEDIDO I
                                 ,ORVIK_VEN.PEDIDO P
                                 ,ORVIK_VEN.CONTAINER C
                                 ,ORVIK_VEN.INVOICE IV
                                 ,ORVIK_VEN.ORDEM_VENDA O
                                 ,ORVIK_VEN.EMBALAGEM EM
                            WHERE NVL(LI.LOCAL_EMBARQUE,0)  = :LOCAL_EMBARQUE
                              AND LI.SEQUENCIAL_LINHA       = PR.SEQUENCIAL_LINHA
                              AND P.SEQUENCIAL_PEDIDO       = C.SEQUENCIAL_PEDIDO(+)
                              AND C.ID_INVOICE              = IV.ID_INVOICE(+)
                              AND IV.ID_ORDEM_VENDA         = O.ID_ORDEM_VENDA(+)
                              AND PR.ESPECIE_VOLUME LIKE 'PC'
                              AND PR.SEQUENCIAL_PRODUTO     = I.SEQUENCIAL_PRODUTO
                              AND I.TIPO_UNIDADE_MEDIDA     = 'P'
                              AND I.ROTULO IS NULL /*ITENS NÃO CANCELADOS*/
                              AND P.SITUACAO NOT IN ('E','C')
                              AND I.SEQUENCIAL_PEDIDO       = P.SEQUENCIAL_PEDIDO
                              AND PR.ID_EMBALAGEM           = EM.ID_EMBALAGEM(+)
                              AND NVL(EM.TIPO,'Outros')     = DECODE(:TIPO_EMBALAGEM,'',NVL(EM.TIPO,'Outros'), :TIPO_EMBALAGEM)
                              AND P.SEQUENCIAL_ROMANEIO     = :SEQUENCIAL_ROMANEIO)
                  UNION ALL
                  /* CAIXAS */
                  SELECT 'Caixas' TIPO_RESUMO,
                         CODIGO_PRODUTO,
                         DESCRICAO_PRODUTO,
                         NUMERO_INVOICE,
                         ID_ORDEM_VENDA,
                         NUMERO_CONTAINER,
                         (CASE WHEN NOT ((PEDIDO = EXPEDIDO AND TEM_ITEM_LOTE = 0) OR (EXPEDIDO = 0 AND TEM_ITEM_LOTE = 0)) THEN QUANTIDADE_EXPEDIDO
                              ELSE QUANTIDADE END) QUANTIDADE, --DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) QUANTIDADE
                         NVL(DECODE(PESO,0,QUANTIDADE * PESO_LIQUIDO,PESO),0) PESO,
                         NVL(TIPO,'Outros') TIPO_EMBALAGEM
                    FROM (
                           SELECT PR.CODIGO_PRODUTO,
                                  PR.DESCRICAO DESCRICAO_PRODUTO,
                                  I.QUANTIDADE_EXPEDIDO,
                                  I.QUANTIDADE,
                                  PR.PESO_LIQUIDO,

                                  NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP
                                        WHERE IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),0) PESO,

                                (SELECT COUNT(1)
                                   FROM ORVIK_VEN.PEDIDO P2
                                  WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                  AND P2.SITUACAO NOT IN ('E','C')) PEDIDO,

                                ( SELECT COUNT(1)
                                    FROM ORVIK_VEN.PEDIDO P2
                                   WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                     AND NOT EXISTS ( SELECT 1
                                                        FROM ORVIK_VEN.ITEM_PEDIDO
                                                       WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO
                                                         AND EXPEDIDO = 0 )) EXPEDIDO,

                                ( SELECT COUNT(1)
                                    FROM ORVIK_VEN.PEDIDO P3, ORVIK_VEN.ITEM_PEDIDO I3, ORVIK_VEN.ITEM_PEDIDO_LOTE IL
                                   WHERE I3.SEQUENCIAL_PEDIDO      = P3.SEQUENCIAL_PEDIDO
                                     AND IL.SEQUENCIAL_ITEM_PEDIDO = I3.SEQUENCIAL_ITEM_PEDIDO
                                     AND P3.SEQUENCIAL_ROMANEIO    = P.SEQUENCIAL_ROMANEIO
                                     AND I3.Sequencial_Item_Pedido = I.Sequencial_Item_Pedido
                                     AND I3.EXPEDIDO = 1 /*verifica por item do pedido se foi expedido*/ ) TEM_ITEM_LOTE
                                  ,IV.NUMERO_INVOICE
                                  ,O.ID_ORDEM_VENDA
                                  ,C.NUMERO_CONTAINER
                                  ,EM.TIPO
                             FROM ORVIK_VEN.LINHA LI
                                 ,ORVIK_VEN.PRODUTO PR
                                 ,ORVIK_VEN.ITEM_PEDIDO I
                                 ,ORVIK_VEN.PEDIDO P
                                 ,ORVIK_VEN.CONTAINER C
                                 ,ORVIK_VEN.INVOICE IV
                                 ,ORVIK_VEN.ORDEM_VENDA O
                                 ,ORVIK_VEN.EMBALAGEM EM
                            WHERE NVL(LI.LOCAL_EMBARQUE,0)  = :LOCAL_EMBARQUE
                              AND LI.SEQUENCIAL_LINHA       = PR.SEQUENCIAL_LINHA
                              AND P.SEQUENCIAL_PEDIDO       = C.SEQUENCIAL_PEDIDO(+)
                              AND C.ID_INVOICE              = IV.ID_INVOICE(+)
                              AND IV.ID_ORDEM_VENDA         = O.ID_ORDEM_VENDA(+)
                              AND PR.ESPECIE_VOLUME <> 'PC'
                              AND PR.SEQUENCIAL_PRODUTO     = I.SEQUENCIAL_PRODUTO
                              AND I.TIPO_UNIDADE_MEDIDA     = 'U'
                              AND I.ROTULO IS NULL /*ITENS NÃO CANCELADOS*/
                              AND P.SITUACAO NOT IN ('E','C')
                              AND I.SEQUENCIAL_PEDIDO       = P.SEQUENCIAL_PEDIDO
                              AND PR.ID_EMBALAGEM           = EM.ID_EMBALAGEM(+)
                              AND NVL(EM.TIPO,'Outros')     = DECODE(:TIPO_EMBALAGEM,'',NVL(EM.TIPO,'Outros'), :TIPO_EMBALAGEM)
                              AND P.SEQUENCIAL_ROMANEIO     = :SEQUENCIAL_ROMANEIO)
                  UNION ALL
                  SELECT 'Caixas' TIPO_RESUMO,
                         CODIGO_PRODUTO,
                         DESCRICAO_PRODUTO,
                         NUMERO_INVOICE,
                         ID_ORDEM_VENDA,
                         NUMERO_CONTAINER,
                         (CASE WHEN NOT ((PEDIDO = EXPEDIDO AND TEM_ITEM_LOTE = 0) OR (EXPEDIDO = 0 AND TEM_ITEM_LOTE = 0)) THEN QUANTIDADE_EXPEDIDO
                              ELSE QUANTIDADE END) QUANTIDADE, --DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) QUANTIDADE
                         NVL(DECODE(PESO,0, QUANTIDADE_PESO, PESO),0) PESO,
                         NVL(TIPO,'Outros') TIPO_EMBALAGEM
                    FROM (
                           SELECT PR.CODIGO_PRODUTO,
                                  PR.DESCRICAO DESCRICAO_PRODUTO,
                                  I.QUANTIDADE_EXPEDIDO,
                                  DECODE(PR.PESO_LIQUIDO,0,0,ROUND((I.QUANTIDADE/PR.PESO_LIQUIDO),2)) quantidade,
                                  I.QUANTIDADE QUANTIDADE_PESO,

                                  NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP
                                        WHERE I.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO),0) PESO,

                                (SELECT COUNT(1)
                                   FROM ORVIK_VEN.PEDIDO P2
                                  WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                  AND P2.SITUACAO NOT IN ('E','C')) PEDIDO,

                                ( SELECT COUNT(1)
                                    FROM ORVIK_VEN.PEDIDO P2
                                   WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                     AND NOT EXISTS ( SELECT 1
                                                        FROM ORVIK_VEN.ITEM_PEDIDO
                                                       WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO
                                                         AND EXPEDIDO = 0 )) EXPEDIDO,

                                ( SELECT COUNT(1)
                                    FROM ORVIK_VEN.PEDIDO P3, ORVIK_VEN.ITEM_PEDIDO I3, ORVIK_VEN.ITEM_PEDIDO_LOTE IL
                                   WHERE I3.SEQUENCIAL_PEDIDO      = P3.SEQUENCIAL_PEDIDO
                                     AND IL.SEQUENCIAL_ITEM_PEDIDO = I3.SEQUENCIAL_ITEM_PEDIDO
                                     AND P3.SEQUENCIAL_ROMANEIO    = P.SEQUENCIAL_ROMANEIO
                                     AND I3.Sequencial_Item_Pedido = I.Sequencial_Item_Pedido
                                     AND I3.EXPEDIDO = 1 /*verifica por item do pedido se foi expedido*/ ) TEM_ITEM_LOTE
                                  ,IV.NUMERO_INVOICE
                                  ,O.ID_ORDEM_VENDA
                                  ,C.NUMERO_CONTAINER
                                  ,EM.TIPO
                             FROM ORVIK_VEN.LINHA LI
                                 ,ORVIK_VEN.PRODUTO PR
                                 ,ORVIK_VEN.ITEM_PEDIDO I
                                 ,ORVIK_VEN.PEDIDO P
                                 ,ORVIK_VEN.CONTAINER C
                                 ,ORVIK_VEN.INVOICE IV
                                 ,ORVIK_VEN.ORDEM_VENDA O
                                 ,ORVIK_VEN.EMBALAGEM EM
                            WHERE NVL(LI.LOCAL_EMBARQUE,0)  = :LOCAL_EMBARQUE
                              AND LI.SEQUENCIAL_LINHA       = PR.SEQUENCIAL_LINHA
                              AND P.SEQUENCIAL_PEDIDO       = C.SEQUENCIAL_PEDIDO(+)
                              AND C.ID_INVOICE              = IV.ID_INVOICE(+)
                              AND IV.ID_ORDEM_VENDA         = O.ID_ORDEM_VENDA(+)
                              AND PR.ESPECIE_VOLUME <> 'PC'
                              AND PR.SEQUENCIAL_PRODUTO     = I.SEQUENCIAL_PRODUTO
                              AND I.TIPO_UNIDADE_MEDIDA     = 'P'
                              AND I.ROTULO IS NULL /*ITENS NÃO CANCELADOS*/
                              AND P.SITUACAO NOT IN ('E','C')
                              AND I.SEQUENCIAL_PEDIDO       = P.SEQUENCIAL_PEDIDO
                              AND PR.ID_EMBALAGEM           = EM.ID_EMBALAGEM(+)
                              AND NVL(EM.TIPO,'Outros')     = DECODE(:TIPO_EMBALAGEM,'',NVL(EM.TIPO,'Outros'), :TIPO_EMBALAGEM)
                              AND P.SEQUENCIAL_ROMANEIO     = :SEQUENCIAL_ROMANEIO)
                )
          GROUP BY TIPO_RESUMO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, NUMERO_INVOICE, ID_ORDEM_VENDA, NUMERO_CONTAINER, TIPO_EMBALAGEM
          ORDER BY TIPO_RESUMO,
                   DECODE(:ORDENAR_CODIGO,1, TO_CHAR( CODIGO_PRODUTO, '000000000000' ),DESCRICAO_PRODUTO)
       )TMP
