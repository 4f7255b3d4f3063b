#pragma once

#include <db/Connection.h>

struct sqlite3;

namespace server {
class PreparedStatements;
}

namespace server::schema {

// ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA: the boxes of a manifest by
// product, production date and validity date. Items already loaded count
// their entry lots (items loaded without the reader have none: their boxes
// come without dates); items not loaded yet count the boxes the stock pick
// would give them (see ShippingAllocation.h). Columns: CODIGO_PRODUTO,
// SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, TOTAL_CAIXAS,
// PESO_DATA_PRODUCAO; ordered by product code and the two dates.
// Statements go through the connection's cache when one is given.
db::ResultSet boxesShipped(sqlite3* db, qlonglong manifest, PreparedStatements* statements = nullptr);

// Its two reads of the boxes already loaded (?1 the manifest): with their
// entry lots, and loaded without the reader.
const char* boxesLoadedStatement();
const char* boxesUndatedStatement();

} // namespace server::schema
