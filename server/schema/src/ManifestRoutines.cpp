/*
 * Builds one-line or multi-line texts for manifest printouts from rows read through the call's
 * database connection. Each function binds one id, walks the rows in the order the SQL gives them
 * and joins the pieces, so sorting and filtering happen in the queries. An id without matching
 * rows gives an empty string.
 */
#include "ManifestRoutines.h"

#include <server/SqliteStatement.h>

#include <server/Routines.h>

#include <QStringList>

namespace server::schema {

QString manifestAgents(const RoutineCall& call, qlonglong manifest)
{
    SqliteStatement query(call, R"(
        SELECT DISTINCT A.CODIGO_REPRESENTANTE, COALESCE(A.NOME_FANTASIA, A.NOME)
          FROM "ORVIK_VEN.PEDIDO" P
          JOIN "ORVIK_FIN.REPRESENTANTE" A ON A.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
         WHERE P.SEQUENCIAL_ROMANEIO = ?
           AND P.SITUACAO NOT IN ('E', 'C')
         ORDER BY A.CODIGO_REPRESENTANTE)");
    query.bind(1, manifest);
    QStringList agents;
    // The name is inserted after the number, so a "%1" inside it is not taken for a placeholder.
    while (query.next())
        agents << QStringLiteral("%1 - %2").arg(query.integer(0)).arg(query.text(1));
    return agents.join(QStringLiteral(", "));
}

QString manifestRemarks(const RoutineCall& call, qlonglong manifest)
{
    QStringList lines;
    SqliteStatement header(call,
                           R"(SELECT OBSERVACOES FROM "ORVIK_VEN.ROMANEIO" WHERE SEQUENCIAL_ROMANEIO = ?)");
    header.bind(1, manifest);
    if (header.next()) {
        // Dropping carriage returns turns CRLF into the plain line feed used to join the lines;
        // line breaks inside the remark stay. A NULL remark reads as empty text and adds no line.
        const QString remark = header.text(0).remove(QLatin1Char('\r')).trimmed();
        if (!remark.isEmpty())
            lines << remark;
    }
    SqliteStatement orders(call, R"(
        SELECT SEQUENCIAL_PEDIDO, OBSERVACAO
          FROM "ORVIK_VEN.PEDIDO"
         WHERE SEQUENCIAL_ROMANEIO = ?
           AND SITUACAO NOT IN ('E', 'C')
           AND TRIM(COALESCE(OBSERVACAO, '')) <> ''
         ORDER BY ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO)");
    orders.bind(1, manifest);
    while (orders.next()) {
        const QString remark = orders.text(1).remove(QLatin1Char('\r')).trimmed();
        lines << QStringLiteral("Pedido %1: %2").arg(orders.integer(0)).arg(remark);
    }
    return lines.join(QLatin1Char('\n'));
}

QString blockedSifs(const RoutineCall& call, qlonglong lineCustomerId)
{
    SqliteStatement query(call, R"(
        SELECT CODIGO_SIF FROM "ORVIK_VEN.LINHA_CLIENTE_SIF"
         WHERE ID_LINHA_CLIENTE = ? ORDER BY CODIGO_SIF)");
    query.bind(1, lineCustomerId);
    QStringList sifs;
    // No separator is left at the end: 12 and 345 give "12,345".
    while (query.next())
        sifs << QString::number(query.integer(0));
    return sifs.join(QLatin1Char(','));
}

} // namespace server::schema
