/*
 * Rebuilds one company's recorded inconsistencies from its unresolved pending rows, clearing the
 * old ones first so that a repeated run leaves no duplicates.
 */
#include "AccountingRoutines.h"

#include <server/SqliteStatement.h>

namespace server::schema {

int recordAccountingInconsistencies(sqlite3* db, qlonglong company)
{
    clearAccountingInconsistencies(db, company);
    SqliteStatement insert(db, R"(
        INSERT INTO "ORVIK_FIS.INCONSISTENCIA_CONTABILIZACAO"
               (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
        SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO
          FROM "ORVIK_FIS.CONTABILIZACAO_PENDENTE"
         WHERE CODIGO_EMPRESA = ? AND RESOLVIDO = 0
         ORDER BY DATA, ESPECIE, ID_CONTABILIZACAO_PENDENTE)");
    insert.bind(1, company).run();
    // sqlite3_changes reports the latest completed statement, so it must be read before any other
    // write; the earlier delete is not counted.
    return sqlite3_changes(db);
}

void clearAccountingInconsistencies(sqlite3* db, qlonglong company)
{
    SqliteStatement remove(
        db, R"(DELETE FROM "ORVIK_FIS.INCONSISTENCIA_CONTABILIZACAO" WHERE CODIGO_EMPRESA = ?)");
    remove.bind(1, company).run();
}

} // namespace server::schema
