// The four statements of the shipping summary, line by line. The product
// statements are written once, for items sold by unit, and their other branch
// and piece variants are derived by exact replacements, so the branches cannot
// drift apart.

#include "ResumoExpedicaoStatements.h"

#include <stdexcept>

namespace manifest::resumo {

namespace {

// Products in boxes, items sold by unit; @RAMO_PESO@ stands for the branch of
// items sold by weight.
const char* const kProdutoCaixa = R"SQL(
SELECT /*PRG #4630*/ TMP.*,
       SUM(QUANTIDADE) OVER() QUANTIDADE_ACUMULADA,
       SUM(PESO) OVER() PESO_ACUMULADO,
       SUM(QTDE_UNIDADE_RESTRICAO) OVER() QTDE_UNIDADE_RESTRICAO_ACUMUL,
       SUM(QTDE_QUILOS_RESTRICAO) OVER() QTDE_QUILOS_RESTRICAO_ACUMUL
  FROM(
        SELECT CODIGO_PRODUTO,
               DESCRICAO_PRODUTO,
               SUM(QUANTIDADE) QUANTIDADE,
               SUM(PESO) PESO,
               SUM(QTDE_UNIDADE_RESTRICAO) QTDE_UNIDADE_RESTRICAO,
               SUM(QTDE_QUILOS_RESTRICAO) QTDE_QUILOS_RESTRICAO
        FROM (
              SELECT CODIGO_PRODUTO,
                     DESCRICAO_PRODUTO,
                     QUANTIDADE,
                     NVL(DECODE(PESO,0,(QUANTIDADE * PESO_LIQUIDO),PESO),0) PESO,
                     NVL(QTDE_UNIDADE_RESTRICAO,0) QTDE_UNIDADE_RESTRICAO,
                     NVL(DECODE(EXPEDIDO,1,QTDE_QUILOS_RESTRICAO,ROUND((QTDE_QUILOS_RESTRICAO*PESO_LIQUIDO),2)),0) QTDE_QUILOS_RESTRICAO
                FROM(
              SELECT PR.CODIGO_PRODUTO,
                     PR.DESCRICAO DESCRICAO_PRODUTO,
                     DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) QUANTIDADE,
                     PR.PESO_LIQUIDO,
                     CASE WHEN (I.MODO_EMBARQUE = 'L') THEN
                            NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP
                                  WHERE IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),0)
                     ELSE NVL(I.QUANTIDADE_PESO,0) END PESO,
                     DECODE(I.EXPEDIDO,1,(SELECT COUNT(LT.ID_LOTE_ENTRADA)
                                            FROM ORVIK_PCP.LOTE_ENTRADA LT, ORVIK_VEN.ITEM_PEDIDO_LOTE IL, ORVIK_VEN.PRODUTO PR2, ORVIK_VEN.LINHA_CLIENTE LC2
                                           WHERE LT.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE
                                             AND IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
                                             AND I.SEQUENCIAL_PRODUTO = PR2.SEQUENCIAL_PRODUTO
                                             AND PR2.SEQUENCIAL_LINHA = LC2.SEQUENCIAL_LINHA
                                             AND LC2.CODIGO_CLIENTE = P.CODIGO_CLIENTE
                                             AND ((((NVL(LC2.LIMITE_DATA_PRODUCAO, 0) > 0) AND (LT.DATA_PRODUCAO < (TRUNC(NVL(LT.DATA_MOVIMENTACAO_SAIDA,SYSDATE) - LC2.LIMITE_DATA_PRODUCAO))))
                                              OR (NVL(LC2.LIMITE_DATA_PRODUCAO, 0) = 0))
                                             OR ((NVL(SUBSTR(ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC2.ID_LINHA_CLIENTE), 1, 250),'0') = '0')
                                              OR ((NVL(SUBSTR(ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC2.ID_LINHA_CLIENTE), 1, 250),'0') <> '0')
                                             AND (LT.CODIGO_SIF IN (NVL(SUBSTR(ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC2.ID_LINHA_CLIENTE), 1, 250),'0'))))))),
                                         (SELECT SUM(ALOCADO_EMBARQUE.QUANTIDADE_ALOCADA) QUANTIDADE
                                            FROM ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP EMB,
                                                 ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP   ALOCADO_EMBARQUE,
                                                 ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP     ESTOQUE
                                           WHERE EMB.ID_EMBARQUE_PEDIDOS_REST = ALOCADO_EMBARQUE.ID_EMBARQUE_PEDIDOS_REST(+)
                                             AND ALOCADO_EMBARQUE.ID_ESTOQUE_PRODUTO_PEDIDO = ESTOQUE.ID_ESTOQUE_PRODUTO_PEDIDO(+)
                                             AND EMB.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
                                             AND ESTOQUE.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                                        GROUP BY EMB.SEQUENCIAL_PEDIDO, ESTOQUE.SEQUENCIAL_PRODUTO)) QTDE_UNIDADE_RESTRICAO,
                     DECODE(I.EXPEDIDO,1,(SELECT SUM(LT.PESO)
                                            FROM ORVIK_PCP.LOTE_ENTRADA LT, ORVIK_VEN.ITEM_PEDIDO_LOTE IL, ORVIK_VEN.PRODUTO PR2, ORVIK_VEN.LINHA_CLIENTE LC2
                                           WHERE LT.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE
                                             AND IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
                                             AND I.SEQUENCIAL_PRODUTO = PR2.SEQUENCIAL_PRODUTO
                                             AND PR2.SEQUENCIAL_LINHA = LC2.SEQUENCIAL_LINHA
                                             AND LC2.CODIGO_CLIENTE = P.CODIGO_CLIENTE
                                             AND ((((NVL(LC2.LIMITE_DATA_PRODUCAO, 0) > 0) AND (LT.DATA_PRODUCAO < (TRUNC(NVL(LT.DATA_MOVIMENTACAO_SAIDA,SYSDATE) - LC2.LIMITE_DATA_PRODUCAO))))
                                              OR (NVL(LC2.LIMITE_DATA_PRODUCAO, 0) = 0))
                                             OR ((NVL(SUBSTR(ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC2.ID_LINHA_CLIENTE), 1, 250),'0') = '0')
                                              OR ((NVL(SUBSTR(ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC2.ID_LINHA_CLIENTE), 1, 250),'0') <> '0')
                                             AND (LT.CODIGO_SIF IN (NVL(SUBSTR(ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC2.ID_LINHA_CLIENTE), 1, 250),'0'))))))),
                                         (SELECT SUM(ALOCADO_EMBARQUE.QUANTIDADE_ALOCADA) QUANTIDADE
                                            FROM ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP EMB,
                                                 ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP   ALOCADO_EMBARQUE,
                                                 ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP     ESTOQUE
                                           WHERE EMB.ID_EMBARQUE_PEDIDOS_REST = ALOCADO_EMBARQUE.ID_EMBARQUE_PEDIDOS_REST(+)
                                             AND ALOCADO_EMBARQUE.ID_ESTOQUE_PRODUTO_PEDIDO = ESTOQUE.ID_ESTOQUE_PRODUTO_PEDIDO(+)
                                             AND EMB.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
                                             AND ESTOQUE.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                                        GROUP BY EMB.SEQUENCIAL_PEDIDO, ESTOQUE.SEQUENCIAL_PRODUTO)) QTDE_QUILOS_RESTRICAO,
                     I.EXPEDIDO
                FROM ORVIK_VEN.PEDIDO P,
                     ORVIK_VEN.ITEM_PEDIDO I,
                     ORVIK_VEN.PRODUTO PR
               WHERE I.SEQUENCIAL_PEDIDO   = P.SEQUENCIAL_PEDIDO
                 AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                 AND I.TIPO_UNIDADE_MEDIDA = 'U'
                 AND PR.ESPECIE_VOLUME     <> 'PC'
                 AND P.SITUACAO NOT IN ('E','C')
                 AND ((P.ID_EQUIPE_VENDA IS NOT NULL) AND EXISTS ( SELECT EU.ID_EQUIPE_VENDA
                                                                         ,EU.USERNAME
                                                                     FROM ORVIK_VEN.EQUIPE_VENDA_USUARIO EU
                                                                    WHERE EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA
                                                                      AND EU.USERNAME = TRIM(USER))
                  OR (P.ID_EQUIPE_VENDA IS NULL))
                 /*FILTRO*/
                 AND I.ROTULO IS NULL /*ITENS NÃO CANCELADOS*/   )

              UNION ALL
              @RAMO_PESO@
      )
GROUP BY CODIGO_PRODUTO,DESCRICAO_PRODUTO
ORDER BY DESCRICAO_PRODUTO)TMP
)SQL";

// Product lines in boxes, whole.
const char* const kLinhaCaixa = R"SQL(
SELECT /*PRG #4630*/ TMP.*,
       SUM(QUANTIDADE) OVER() QUANTIDADE_ACUMULADA,
       SUM(PESO) OVER() PESO_ACUMULADO
  FROM(
SELECT CODIGO_LINHA,
       DESCRICAO_LINHA,
       SUM(QUANTIDADE) QUANTIDADE,
       SUM(PESO) PESO
FROM (
SELECT CODIGO_LINHA,
       DESCRICAO_LINHA,
       QUANTIDADE,
       NVL(DECODE(PESO,0,(QUANTIDADE * PESO_LIQUIDO),PESO),0) PESO
  FROM(
SELECT L.CODIGO_LINHA,
       L.DESCRICAO DESCRICAO_LINHA,
       DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) QUANTIDADE,
       PR.PESO_LIQUIDO,

       NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP
         WHERE IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),0) PESO

  FROM ORVIK_VEN.PEDIDO P,
       ORVIK_VEN.ITEM_PEDIDO I,
       ORVIK_VEN.PRODUTO PR,
       ORVIK_VEN.LINHA L
 WHERE I.SEQUENCIAL_PEDIDO   = P.SEQUENCIAL_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND PR.SEQUENCIAL_LINHA   = L.SEQUENCIAL_LINHA
   AND I.TIPO_UNIDADE_MEDIDA = 'U'
   AND PR.ESPECIE_VOLUME     <> 'PC'
   AND P.SITUACAO NOT IN ('E','C')
   AND ((P.ID_EQUIPE_VENDA IS NOT NULL) AND EXISTS ( SELECT EU.ID_EQUIPE_VENDA
                                                           ,EU.USERNAME
                                                       FROM ORVIK_VEN.EQUIPE_VENDA_USUARIO EU
                                                      WHERE EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA
                                                        AND EU.USERNAME = TRIM(USER))
    OR (P.ID_EQUIPE_VENDA IS NULL))
   /*FILTRO*/
   AND I.ROTULO IS NULL /*ITENS NÃO CANCELADOS*/   )


UNION ALL

SELECT CODIGO_LINHA,
       DESCRICAO_LINHA,
       QUANTIDADE,
       NVL(DECODE(PESO,0, QUANTIDADE_PESO, PESO),0) PESO
  FROM(
SELECT L.CODIGO_LINHA,
       L.DESCRICAO DESCRICAO_LINHA,
       DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO,
                            DECODE(PR.PESO_LIQUIDO,0,0,ROUND((I.QUANTIDADE/PR.PESO_LIQUIDO),2))) QUANTIDADE,
       I.QUANTIDADE QUANTIDADE_PESO,

       NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP
             WHERE I.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO),0) PESO

  FROM ORVIK_VEN.PEDIDO P,
       ORVIK_VEN.ITEM_PEDIDO I,
       ORVIK_VEN.PRODUTO PR,
       ORVIK_VEN.LINHA L
 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND PR.SEQUENCIAL_LINHA   = L.SEQUENCIAL_LINHA
   AND I.TIPO_UNIDADE_MEDIDA = 'P'
   AND PR.ESPECIE_VOLUME <> 'PC'
   AND P.SITUACAO NOT IN ('E','C')
   AND ((P.ID_EQUIPE_VENDA IS NOT NULL) AND EXISTS ( SELECT EU.ID_EQUIPE_VENDA
                                                           ,EU.USERNAME
                                                       FROM ORVIK_VEN.EQUIPE_VENDA_USUARIO EU
                                                      WHERE EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA
                                                        AND EU.USERNAME = TRIM(USER))
    OR (P.ID_EQUIPE_VENDA IS NULL))
   /*FILTRO*/
   AND I.ROTULO IS NULL /*ITENS NÃO CANCELADOS*/   )
)
GROUP BY CODIGO_LINHA, DESCRICAO_LINHA
ORDER BY DESCRICAO_LINHA)TMP
)SQL";

const QString kSegundoRamo = QStringLiteral("              @RAMO_PESO@");
const QString kInicioRamo = QStringLiteral("              SELECT CODIGO_PRODUTO,");
const QString kFimRamo = QStringLiteral("/*ITENS NÃO CANCELADOS*/   )");

// The item's weight: its lots' weights for items loaded by lot, else the weight ordered.
const QString kPesoPorModo = QStringLiteral(
    "                     CASE WHEN (I.MODO_EMBARQUE = 'L') THEN\n"
    "                            NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP\n"
    "                                  WHERE IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),0)\n"
    "                     ELSE NVL(I.QUANTIDADE_PESO,0) END PESO,\n");
// The item's weight: always the sum of its lots' weights.
const QString kPesoDosLotes = QStringLiteral(
    "                     NVL((SELECT SUM(IP.PESO) FROM ORVIK_VEN.ITEM_PEDIDO_LOTE IP\n"
    "                           WHERE IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO),0) PESO,\n");

QString texto(const char* raw)
{
    return QString::fromUtf8(raw).mid(1); // the raw literal starts with a line break
}

// Replaces the one occurrence of pattern; the texts are ours, so anything else
// is a fault in this file.
void trocaUnica(QString& text, const QString& pattern, const QString& replacement)
{
    if (text.count(pattern) != 1)
        throw std::logic_error("shipping summary statement: pattern not found exactly once: " +
                               pattern.toStdString());
    text.replace(pattern, replacement);
}

void trocaTodas(QString& text, const QString& pattern, const QString& replacement)
{
    if (!text.contains(pattern))
        throw std::logic_error("shipping summary statement: pattern not found: " + pattern.toStdString());
    text.replace(pattern, replacement);
}

// The branch of items sold by unit, as written in the statement.
QString ramoUnidade()
{
    const QString text = texto(kProdutoCaixa);
    const int inicio = text.indexOf(kInicioRamo);
    const int fim = text.indexOf(kFimRamo);
    if (inicio < 0 || fim < inicio)
        throw std::logic_error("shipping summary statement: branch not found");
    return text.mid(inicio, fim + kFimRamo.size() - inicio);
}

// The branch of items sold by weight, from the branch by unit: quantities in
// units through the net weight (none without a net weight), the weight ordered
// as the fallback weight. Restricted kilograms of an item not shipped yet are
// its restricted boxes at the net weight, as for items sold by unit, and never
// more than the weight ordered (the allocation rounds a part box up to a box).
QString ramoPeso(QString ramo)
{
    trocaUnica(ramo, QStringLiteral("NVL(DECODE(PESO,0,(QUANTIDADE * PESO_LIQUIDO),PESO),0) PESO"),
               QStringLiteral("NVL(DECODE(PESO,0, QUANTIDADE_PESO, PESO),0) PESO"));
    trocaUnica(ramo, QStringLiteral("ROUND((QTDE_QUILOS_RESTRICAO*PESO_LIQUIDO),2)"),
               QStringLiteral("ROUND(LEAST(QTDE_QUILOS_RESTRICAO*PESO_LIQUIDO, QUANTIDADE_PESO),2)"));
    trocaUnica(
        ramo, QStringLiteral("DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) QUANTIDADE"),
        QStringLiteral("DECODE(I.EXPEDIDO,1, I.QUANTIDADE_EXPEDIDO, "
                       "DECODE(PR.PESO_LIQUIDO,0,0,ROUND((I.QUANTIDADE/PR.PESO_LIQUIDO),2))) QUANTIDADE"));
    trocaUnica(ramo, QStringLiteral("                     PR.PESO_LIQUIDO,\n"),
               QStringLiteral("                     PR.PESO_LIQUIDO,\n"
                              "                     I.QUANTIDADE QUANTIDADE_PESO,\n"));
    if (ramo.contains(kPesoPorModo))
        trocaUnica(ramo, kPesoPorModo, kPesoDosLotes);
    trocaUnica(ramo, QStringLiteral("I.TIPO_UNIDADE_MEDIDA = 'U'"),
               QStringLiteral("I.TIPO_UNIDADE_MEDIDA = 'P'"));
    return ramo;
}

QString pecas(QString ramo)
{
    trocaTodas(ramo, QStringLiteral("PR.ESPECIE_VOLUME     <> 'PC'"),
               QStringLiteral("PR.ESPECIE_VOLUME     LIKE 'PC'"));
    return ramo;
}

QStringList produto(bool emPecas)
{
    const QString unidade = ramoUnidade();
    QString primeiro = emPecas ? pecas(unidade) : unidade;
    if (emPecas)
        trocaUnica(primeiro, kPesoPorModo, kPesoDosLotes);
    const QString segundo = ramoPeso(emPecas ? pecas(unidade) : unidade);

    QString text = texto(kProdutoCaixa);
    trocaUnica(text, unidade, primeiro);
    trocaUnica(text, kSegundoRamo, segundo);
    return text.split(QLatin1Char('\n'));
}

} // namespace

QStringList Q_ProdutoCaixa()
{
    return produto(false);
}

QStringList Q_ProdutoPeca()
{
    return produto(true);
}

QStringList Q_LinhaCaixa()
{
    return texto(kLinhaCaixa).split(QLatin1Char('\n'));
}

QStringList Q_LinhaPeca()
{
    QString text = texto(kLinhaCaixa);
    trocaTodas(text, QStringLiteral("<> 'PC'"), QStringLiteral("LIKE 'PC'"));
    return text.split(QLatin1Char('\n'));
}

} // namespace manifest::resumo
