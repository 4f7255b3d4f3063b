// The four statements of the shipping summary, line by line. The product
// statements are written once, for items sold by unit, and their other branch
// and piece variants are derived by exact replacements, so the branches cannot
// drift apart.

#include "ResumoExpedicaoStatements.h"

#include "frame/Statements.h"
#include "text/LineText.h"

#include <stdexcept>

namespace manifest::resumo {

namespace {

// The fixed texts are the part's resources: sql/Q_ProdutoCaixa.sql, products in
// boxes, items sold by unit, where @RAMO_PESO@ stands for the branch of items sold
// by weight; sql/Q_LinhaCaixa.sql, product lines in boxes, whole.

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

QString texto(const char* name)
{
    return frame::statement(QStringLiteral("loading_manifest"), QString::fromLatin1(name));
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
    const QString text = texto("Q_ProdutoCaixa");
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

    QString text = texto("Q_ProdutoCaixa");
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
    return texto("Q_LinhaCaixa").split(QLatin1Char('\n'));
}

QStringList Q_LinhaPeca()
{
    QString text = texto("Q_LinhaCaixa");
    trocaTodas(text, QStringLiteral("<> 'PC'"), QStringLiteral("LIKE 'PC'"));
    return text.split(QLatin1Char('\n'));
}

QStringList Filtrado(const QStringList& lines, const QString& clausulaIn)
{
    const QString condicao = QStringLiteral("AND P.SEQUENCIAL_ROMANEIO IN (") + clausulaIn + QLatin1Char(')');
    QStringList filtrado = lines;
    for (QString& line : filtrado)
        line = modtext::SubstituiTexto(line, QStringLiteral("/*FILTRO*/"), condicao);
    return filtrado;
}

} // namespace manifest::resumo
