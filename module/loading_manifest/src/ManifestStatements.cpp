// The statements of the manifest window and its page report, line by line
// as the window holds them: the filter and the report edit these texts.

#include "ManifestStatements.h"

namespace manifest::sql {

namespace {
QStringList linesOf(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}
} // namespace

// Company list: companies the user may see, labelled with a two-digit code.
QStringList Q_Empresa()
{
    return linesOf(R"SQL(select /*PRG #325*/ * from(
select codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from orvik_fis.empresa
where ORVIK.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1
)order by razao_social)SQL");
}

// Manifest list as loaded; the filter rewrites the seal line and the marker. Eleven
// lines of nothing or a blank follow the marker.
QStringList Q_Romaneio()
{
    return linesOf(R"SQL(SELECT /*PRG #325*/ V.* FROM
(
SELECT /*+RULE*/

       R.*,
       SUBSTR(R.OBSERVACOES, 1, 250) OBSERVACAO,

       ( SELECT COUNT(1)
           FROM ORVIK_VEN.PEDIDO P2
          WHERE P2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO ) PEDIDOS,

       ( SELECT COUNT(1)
           FROM ORVIK_VEN.PEDIDO P2
          WHERE P2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
            AND NOT EXISTS ( SELECT 1
                               FROM ORVIK_VEN.ITEM_PEDIDO
                              WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO
                                AND EXPEDIDO = 0 ) ) EXPEDIDOS,

       ( SELECT COUNT(1)
           FROM ORVIK_VEN.PEDIDO P, ORVIK_VEN.ITEM_PEDIDO I, ORVIK_VEN.ITEM_PEDIDO_LOTE IL
          WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
            AND IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
            AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO ) TEM_ITEM_LOTE,

       SUBSTR(ORVIK_VEN.PKG_ROMANEIO.concatena_agente(R.SEQUENCIAL_ROMANEIO), 1, 250) Agente



  FROM ORVIK_VEN.V_ROMANEIO R,
       ORVIK_RH.FUNCIONARIO F
 WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND R.NUMERO_LACRE IS NULL
   AND TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND F.USERNAME LIKE USER
   AND ((F.VISUALIZAR_REGIOES = 0) AND EXISTS (SELECT 1 FROM ORVIK_FIN.REGIAO_USUARIO U
                                               WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
                                                 AND U.USUARIO LIKE USER)
    OR (F.VISUALIZAR_REGIOES = 1))
ORDER BY R.SEQUENCIAL_ROMANEIO DESC) V
/*FILTRO*/

 

 

 

 

 
)SQL");
}

// Report query as loaded; every run appends the ordering lines.
QStringList Q_Relatorio()
{
    return linesOf(R"SQL(SELECT /*PRG #325*/ V2.*,
       decode(V2.CODIGO_UNIDADE_MEDIDA,'KG',V2.PESO,V2.QUANTIDADE) QUANTIDADE_EXIBIR,
       (SELECT MAX(NS.NOTA_SAIDA) NOTA
          FROM ORVIK_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_PEDIDO = V2.SEQUENCIAL_PEDIDO) MAIOR_NOTA
  FROM(
          SELECT V.SEQUENCIAL_ROMANEIO,
                 V.NUMERO_INVOICE,
                 V.ID_ORDEM_VENDA,
                 V.NUMERO_CONTAINER,
                 DECODE(V.MODO_EMBARQUE, 'B', '(S/LEITOR)', '') TIPO_EMBARQUE,
                 NVL(V.OBSERVACOES,' ') OBSERVACOES,
                 V.DATA,
                 V.QUANTIDADE_AGENTE,
                 V.CODIGO_CLIENTE,
                 V.SEQUENCIAL_PEDIDO,
                 V.PEDIDO,
                 v.expedido, v.tem_item_lote,
                 V.ORDEM_CARREGAMENTO,
                 TO_CHAR(V.CODIGO_CLIENTE)||' - '||V.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,
                 V.CODIGO_PRODUTO,
                 SUBSTR(V.DESCRICAO_PRODUTO,1,38) DESCRICAO_PRODUTO,
                 DECODE(DECODE(V.MODO_EMBARQUE,'L', DECODE(V.MODO_EMBARQUE,'L', V.EXPEDIDO_ITEM, DECODE(NVL(V.QUANTIDADE_EXPEDIDO,0),0,0,1)), DECODE(NVL(V.QUANTIDADE_EXPEDIDO,0),0,0,1)),1, V.QUANTIDADE_EXPEDIDO,
                               DECODE(V.TIPO_UNIDADE_MEDIDA, 'P', DECODE(V.PESO_LIQUIDO,0,0,V.QUANTIDADE/V.PESO_LIQUIDO), V.QUANTIDADE)) QUANTIDADE,
                 DECODE(DECODE(V.MODO_EMBARQUE,'L', V.EXPEDIDO_ITEM, DECODE(NVL(V.QUANTIDADE_PESO,0),0,0,1)),1, V.QUANTIDADE_PESO,
                               DECODE(V.TIPO_UNIDADE_MEDIDA, 'P', V.QUANTIDADE, V.QUANTIDADE * V.PESO_LIQUIDO)) PESO,
                 V.PESO_LIQUIDO,
                 V.TIPO_UNIDADE_MEDIDA,
                 V.CODIGO_UNIDADE_MEDIDA,
                 V.OBSERVACAO_EXPEDICAO,
                 V.SEQUENCIAL_ITEM_PEDIDO,
                 V.Agente,
                 (CASE WHEN (V.ORDEM_CARREGAMENTO = V.FUNDO) THEN V.ORDEM_CARREGAMENTO || ' - FUNDO'
                       WHEN (V.ORDEM_CARREGAMENTO = V.PORTA) THEN V.ORDEM_CARREGAMENTO || ' - PORTA'
                       ELSE  V.ORDEM_CARREGAMENTO || '' END) DESCRICAO_ORDEM_CARREGAMENTO,
                 DECODE(V.LOCAL_EMBARQUE,0,'Local de Embarque Único','Local Embarque: '||TO_CHAR(V.LOCAL_EMBARQUE)) LOCAL_EMBARQUE_DEF,
                 V.LOCAL_EMBARQUE,
                 (CASE WHEN (QUANTIDADE_AGENTE = 1) THEN CODIGO_AGENTE
                       ELSE 0 END) CODIGO_REPRESENTANTE ,
                 (CASE WHEN (QUANTIDADE_AGENTE = 1) THEN (TO_CHAR(P.CODIGO_REPRESENTANTE)||' - '||P.NOME_FANTASIA)
                       ELSE 'DIVERSOS' END) NOME_FANTASIA_AGENTE,
                 P.CIDADE CIDADE_AGENTE,
                 P.UF UF_AGENTE ,
                 V.HABILITA_PEPS,
                 V.CIDADE,
                 NVL(V.TIPO_EMBALAGEM,'Outros') TIPO_EMBALAGEM,
                 (SELECT TMP.LIMITE_DATA_PRODUCAO
                    FROM ORVIK_VEN.LINHA_CLIENTE TMP
                   WHERE TMP.ID_LINHA_CLIENTE = V.ID_LINHA_CLIENTE) LIMITE_DATA_PRODUCAO,
                  REPLACE(ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO(V.ID_LINHA_CLIENTE),',',', ') SIF_BLOQUEADO,
                 V.PLACA_VEICULO,
                 V.UF_PLACA,
                 V.ID_CAMPANHA_FIFO,
                 V.OBS_PEDIDO
           FROM
                (
                   SELECT R.SEQUENCIAL_ROMANEIO,
                          IV.NUMERO_INVOICE,
                          O.ID_ORDEM_VENDA,
                          CO.NUMERO_CONTAINER,
                          R.OBSERVACOES,
                          trunc(R.DATA) data,
                          I.QUANTIDADE,  I.SEQUENCIAL_PRODUTO, P.DATA_EMISSAO, P.SEQUENCIAL_REGIAO_VENDA,I.TIPO_UNIDADE_MEDIDA,I.quantidade_expedido,I.EXPEDIDO EXPEDIDO_ITEM,
                          C.NOME_FANTAZIA,
                          SUBSTR(ORVIK_VEN.PKG_ROMANEIO.concatena_agente(R.SEQUENCIAL_ROMANEIO), 1, 250) Agente,
                          (select MIN(a.codigo_representante)
                             from orvik_fin.representante a, orvik_ven.pedido p1
                            where a.codigo_representante = p1.codigo_representante
                              and p1.sequencial_romaneio = r.sequencial_romaneio ) CODIGO_AGENTE,
                          (select count(distinct a.codigo_representante)
                             from orvik_fin.representante a, orvik_ven.pedido p1
                            where a.codigo_representante = p1.codigo_representante
                              and p1.sequencial_romaneio = r.sequencial_romaneio) QUANTIDADE_AGENTE,
                          (select COUNT(1)
                             from orvik_ven.pedido p2
                            where p2.sequencial_romaneio = r.sequencial_romaneio
                              AND P2.SITUACAO NOT IN ('E','C')) PEDIDO,

                          ( SELECT COUNT(1)
                              FROM ORVIK_VEN.PEDIDO P2
                             WHERE P2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                               AND NOT EXISTS ( SELECT 1
                                                  FROM ORVIK_VEN.ITEM_PEDIDO
                                                 WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO
                                                   AND EXPEDIDO = 0 )) EXPEDIDO,

                          ( SELECT COUNT(1)
                              FROM ORVIK_VEN.PEDIDO P3, ORVIK_VEN.ITEM_PEDIDO I3, ORVIK_VEN.ITEM_PEDIDO_LOTE IL
                             WHERE I3.SEQUENCIAL_PEDIDO = P3.SEQUENCIAL_PEDIDO
                               AND IL.SEQUENCIAL_ITEM_PEDIDO = I3.SEQUENCIAL_ITEM_PEDIDO
                               AND P3.SEQUENCIAL_ROMANEIO    = R.SEQUENCIAL_ROMANEIO
                               AND I3.Sequencial_Item_Pedido = I.Sequencial_Item_Pedido
                               AND I3.EXPEDIDO = 1 /*verifica por item do pedido se foi expedido*/) TEM_ITEM_LOTE,

                          P.ORDEM_CARREGAMENTO,
                          P.CODIGO_CLIENTE,
                          P.SEQUENCIAL_PEDIDO,
                          TO_CHAR(PR.CODIGO_PRODUTO) CODIGO_PRODUTO,
                          PR.DESCRICAO DESCRICAO_PRODUTO,
                          DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P' , 'KG') CODIGO_UNIDADE_MEDIDA,
                          QUANTIDADE_PESO,
                          (MIN(P.ORDEM_CARREGAMENTO) OVER()) FUNDO,
                          (MAX(P.ORDEM_CARREGAMENTO) OVER()) PORTA,
                          replace(P.OBSERVACAO,chr(13),'') OBSERVACAO_EXPEDICAO,
                          I.SEQUENCIAL_ITEM_PEDIDO,
                          NVL(L.LOCAL_EMBARQUE,0) LOCAL_EMBARQUE,
                          I.MODO_EMBARQUE,
                          PR.PESO_LIQUIDO ,
                          L.HABILITA_PEPS,
                          CASE
                            WHEN CAT.GERAR_NOTA_REMESSA = 1
                            THEN NVL(CR.CIDADE, C.CIDADE)
                            ELSE C.CIDADE
                          END CIDADE,
                          EM.TIPO TIPO_EMBALAGEM,
                          (SELECT LC.ID_LINHA_CLIENTE
                             FROM ORVIK_VEN.LINHA_CLIENTE LC
                            WHERE LC.CODIGO_CLIENTE   = C.CODIGO_CLIENTE
                              AND LC.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA) ID_LINHA_CLIENTE,
                          R.PLACA_VEICULO,
                          R.UF_PLACA,
                          CASE WHEN I.ID_CAMPANHA_FIFO IS NOT NULL THEN
                            'Campanha FIFO: '||I.ID_CAMPANHA_FIFO ||(select ' (Dt.Prod: '|| to_char(to_date(cfi.data_producao_inicial,'DD/MM/YYYY'),'DD/MM/YYYY') ||' a '||to_char(to_date(cfi.data_producao_final,'DD/MM/YYYY'),'DD/MM/YYYY') ||')' data
                                                                       from orvik_ven.campanha_fifo caf,
                                                                            orvik_ven.campanha_fifo_item cfi
                                                                      where caf.id_campanha_fifo = cfi.id_campanha_fifo
                                                                        and caf.ID_CAMPANHA_FIFO = i.ID_CAMPANHA_FIFO
                                                                        and cfi.sequencial_produto = i.sequencial_produto
                                                                     )

                          ELSE
                            ''
                          END ID_CAMPANHA_FIFO,
                          P.OBSERVACAO OBS_PEDIDO,
                          CAT.GERAR_NOTA_REMESSA
                     FROM ORVIK_VEN.LINHA L,
                          ORVIK_VEN.PRODUTO PR,
                          ORVIK_VEN.ITEM_PEDIDO I,
                          ORVIK_FIN.CLIENTE C,
                          ORVIK_FIN.CLIENTE CR,
                          ORVIK_VEN.PEDIDO P,
                          ORVIK_VEN.CONTAINER CO,
                          ORVIK_VEN.INVOICE IV,
                          ORVIK_VEN.ORDEM_VENDA O,
                          ORVIK_VEN.ROMANEIO R,
                          ORVIK.CONFIG_ORVIK CS,
                          ORVIK_VEN.EMBALAGEM EM,
                          ORVIK_VEN.CATEGORIA_PEDIDO CAT
                    WHERE L.SEQUENCIAL_LINHA    = PR.SEQUENCIAL_LINHA
                      AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                      AND P.SEQUENCIAL_PEDIDO   = CO.SEQUENCIAL_PEDIDO(+)
                      AND P.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO(+)
                      AND CO.ID_INVOICE         = IV.ID_INVOICE(+)
                      AND IV.ID_ORDEM_VENDA     = O.ID_ORDEM_VENDA(+)
                      AND I.ROTULO              IS NULL
                      AND I.SEQUENCIAL_PEDIDO   = P.SEQUENCIAL_PEDIDO
                      AND C.CODIGO_CLIENTE      = P.CODIGO_CLIENTE
                      AND P.CODIGO_CLIENTE_REMESSA = CR.CODIGO_CLIENTE(+)
                      AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                      AND PR.ID_EMBALAGEM       = EM.ID_EMBALAGEM(+)
                      AND P.SITUACAO NOT IN ('E','C')
                      AND R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 0)
                ) V, ORVIK_FIN.REPRESENTANTE P
          WHERE P.CODIGO_REPRESENTANTE = V.CODIGO_AGENTE
)V2)SQL");
}

// Product summary of one loading place and packaging type: pieces and boxes,
// each sold by unit and by weight.
QStringList Q_ResumoLocalEmbarque()
{
    return linesOf(R"SQL(SELECT /*PRG #325*/ TMP.*,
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
       )TMP)SQL");
}

// Product summary by production or validity date, for the user's sales teams.
QStringList Q_ResumoDataProducao()
{
    return linesOf(R"SQL(SELECT /*PRG #325*/
       TMP.TIPO_RESUMO,
       TMP.CODIGO_PRODUTO,
       TMP.DESCRICAO_PRODUTO,
       TMP.DESCRICAO_TIPO_CONSERVACAO,
       TMP.NUMERO_INVOICE,
       TMP.NUMERO_CONTAINER,
       TMP.QUANTIDADE,
       TMP.PESO,
       T.PESO_DATA_PRODUCAO,
       SUM(QUANTIDADE) OVER(PARTITION BY TMP.TIPO_RESUMO) QUANTIDADE_ACUMULADA,
       SUM(PESO) OVER(PARTITION BY TMP.TIPO_RESUMO) PESO_ACUMULADO,
       ORVIK_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS(:SEQUENCIAL_ROMANEIO) OBSERVACAO,
       T.DATA_PRODUCAO,
       T.TOTAL_CAIXAS ,
       T.DATA_VALIDADE,
       TMP.TIPO_EMBALAGEM
  FROM (SELECT TIPO_RESUMO,
               CODIGO_PRODUTO,
               DESCRICAO_PRODUTO,
               DESCRICAO_TIPO_CONSERVACAO,
               NUMERO_INVOICE,
               ID_ORDEM_VENDA,
               NUMERO_CONTAINER,
               SUM(QUANTIDADE) QUANTIDADE,
               SUM(PESO) PESO,
               TIPO_EMBALAGEM
          FROM (--PEÇAS
                SELECT 'Peças' TIPO_RESUMO,
                         CODIGO_PRODUTO,
                         DESCRICAO_PRODUTO,
                         DESCRICAO_TIPO_CONSERVACAO,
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
                                  NVL(TC.DESCRICAO, ' ') DESCRICAO_TIPO_CONSERVACAO,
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
                                 ,ORVIK_VEN.TIPO_CONSERVACAO TC
                                 ,ORVIK_VEN.ITEM_PEDIDO I
                                 ,ORVIK_VEN.PEDIDO P
                                 ,ORVIK_VEN.CONTAINER C
                                 ,ORVIK_VEN.INVOICE IV
                                 ,ORVIK_VEN.ORDEM_VENDA O
                                 ,ORVIK_VEN.EMBALAGEM EM
                            WHERE NVL(LI.LOCAL_EMBARQUE,0)  = :LOCAL_EMBARQUE
                              AND LI.SEQUENCIAL_LINHA       = PR.SEQUENCIAL_LINHA
                              AND PR.ID_TIPO_CONSERVACAO = TC.ID_TIPO_CONSERVACAO (+)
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
                              AND NVL(EM.TIPO,'Outros') = :TIPO_EMBALAGEM
                              AND P.SEQUENCIAL_ROMANEIO     = :SEQUENCIAL_ROMANEIO
                              AND ((P.ID_EQUIPE_VENDA IS NOT NULL) AND EXISTS (SELECT EU.ID_EQUIPE_VENDA, EU.USERNAME FROM ORVIK_VEN.EQUIPE_VENDA_USUARIO EU WHERE EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA AND EU.USERNAME = TRIM(USER)) OR (P.ID_EQUIPE_VENDA IS NULL)))
                UNION ALL
                SELECT 'Peças' TIPO_RESUMO,
                         CODIGO_PRODUTO,
                         DESCRICAO_PRODUTO,
                         DESCRICAO_TIPO_CONSERVACAO,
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
                                  NVL(TC.DESCRICAO, ' ') DESCRICAO_TIPO_CONSERVACAO,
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
                                 ,ORVIK_VEN.TIPO_CONSERVACAO TC
                                 ,ORVIK_VEN.ITEM_PEDIDO I
                                 ,ORVIK_VEN.PEDIDO P
                                 ,ORVIK_VEN.CONTAINER C
                                 ,ORVIK_VEN.INVOICE IV
                                 ,ORVIK_VEN.ORDEM_VENDA O
                                 ,ORVIK_VEN.EMBALAGEM EM
                            WHERE NVL(LI.LOCAL_EMBARQUE,0)  = :LOCAL_EMBARQUE
                              AND LI.SEQUENCIAL_LINHA       = PR.SEQUENCIAL_LINHA
                              AND PR.ID_TIPO_CONSERVACAO = TC.ID_TIPO_CONSERVACAO (+)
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
                              AND NVL(EM.TIPO,'Outros') = :TIPO_EMBALAGEM
                              AND P.SEQUENCIAL_ROMANEIO     = :SEQUENCIAL_ROMANEIO
                              AND ((P.ID_EQUIPE_VENDA IS NOT NULL) AND EXISTS (SELECT EU.ID_EQUIPE_VENDA, EU.USERNAME FROM ORVIK_VEN.EQUIPE_VENDA_USUARIO EU WHERE EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA AND EU.USERNAME = TRIM(USER)) OR (P.ID_EQUIPE_VENDA IS NULL)))
                UNION ALL
                --CAIXAS
                SELECT 'Caixas' TIPO_RESUMO,
                         CODIGO_PRODUTO,
                         DESCRICAO_PRODUTO,
                         DESCRICAO_TIPO_CONSERVACAO,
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
                                  NVL(TC.DESCRICAO, ' ') DESCRICAO_TIPO_CONSERVACAO,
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
                                 ,ORVIK_VEN.TIPO_CONSERVACAO TC
                                 ,ORVIK_VEN.ITEM_PEDIDO I
                                 ,ORVIK_VEN.PEDIDO P
                                 ,ORVIK_VEN.CONTAINER C
                                 ,ORVIK_VEN.INVOICE IV
                                 ,ORVIK_VEN.ORDEM_VENDA O
                                 ,ORVIK_VEN.EMBALAGEM EM
                            WHERE NVL(LI.LOCAL_EMBARQUE,0)  = :LOCAL_EMBARQUE
                              AND LI.SEQUENCIAL_LINHA       = PR.SEQUENCIAL_LINHA
                              AND PR.ID_TIPO_CONSERVACAO = TC.ID_TIPO_CONSERVACAO (+)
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
                              AND NVL(EM.TIPO,'Outros') = :TIPO_EMBALAGEM
                              AND P.SEQUENCIAL_ROMANEIO     = :SEQUENCIAL_ROMANEIO
                              AND ((P.ID_EQUIPE_VENDA IS NOT NULL) AND EXISTS (SELECT EU.ID_EQUIPE_VENDA, EU.USERNAME FROM ORVIK_VEN.EQUIPE_VENDA_USUARIO EU WHERE EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA AND EU.USERNAME = TRIM(USER)) OR (P.ID_EQUIPE_VENDA IS NULL)))
                UNION ALL
                SELECT 'Caixas' TIPO_RESUMO,
                         CODIGO_PRODUTO,
                         DESCRICAO_PRODUTO,
                         DESCRICAO_TIPO_CONSERVACAO,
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
                                  NVL(TC.DESCRICAO, ' ') DESCRICAO_TIPO_CONSERVACAO,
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
                                 ,ORVIK_VEN.TIPO_CONSERVACAO TC
                                 ,ORVIK_VEN.ITEM_PEDIDO I
                                 ,ORVIK_VEN.PEDIDO P
                                 ,ORVIK_VEN.CONTAINER C
                                 ,ORVIK_VEN.INVOICE IV
                                 ,ORVIK_VEN.ORDEM_VENDA O
                                 ,ORVIK_VEN.EMBALAGEM EM
                            WHERE NVL(LI.LOCAL_EMBARQUE,0)  = :LOCAL_EMBARQUE
                              AND LI.SEQUENCIAL_LINHA       = PR.SEQUENCIAL_LINHA
                              AND PR.ID_TIPO_CONSERVACAO = TC.ID_TIPO_CONSERVACAO (+)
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
                              AND NVL(EM.TIPO,'Outros') = :TIPO_EMBALAGEM
                              AND P.SEQUENCIAL_ROMANEIO     = :SEQUENCIAL_ROMANEIO
                              AND ((P.ID_EQUIPE_VENDA IS NOT NULL) AND EXISTS (SELECT EU.ID_EQUIPE_VENDA, EU.USERNAME FROM ORVIK_VEN.EQUIPE_VENDA_USUARIO EU WHERE EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA AND EU.USERNAME = TRIM(USER)) OR (P.ID_EQUIPE_VENDA IS NULL)))
               )
        GROUP BY TIPO_RESUMO,
              DESCRICAO_TIPO_CONSERVACAO,
              CODIGO_PRODUTO,
              DESCRICAO_PRODUTO,
              NUMERO_INVOICE,
              ID_ORDEM_VENDA,
              NUMERO_CONTAINER,
              TIPO_EMBALAGEM
              ) TMP,
       TABLE(ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:SEQUENCIAL_ROMANEIO)) T
 WHERE TMP.CODIGO_PRODUTO = T.CODIGO_PRODUTO
 ORDER BY TMP.TIPO_RESUMO,
       TMP.DESCRICAO_TIPO_CONSERVACAO,
       DECODE(:ORDENAR_CODIGO,1, TO_CHAR( TMP.CODIGO_PRODUTO, '000000000000' ) ,TMP.DESCRICAO_PRODUTO) ,
       T.DATA_PRODUCAO ,
       T.DATA_VALIDADE)SQL");
}

// Slaughter lots of a manifest.
QStringList Q_ResumoAbate()
{
    return linesOf(R"SQL(SELECT v.data_impressa data_producao,
       v.data_abate_lote_entrada data_abate,
       v.numero_lote,
       v.origem,
       MIN(v.data_validade) OVER() menor_data_validade,
       MAX(v.data_validade) OVER() maior_data_validade
  FROM orvik_ven.v_lote_abate_romaneio v
 WHERE v.sequencial_romaneio = :seq_romaneio
 GROUP BY v.data_impressa,
          v.data_abate_lote_entrada,
          v.numero_lote,
          v.origem,
          v.data_validade
 ORDER BY v.data_abate_lote_entrada, v.numero_lote)SQL");
}

} // namespace manifest::sql
