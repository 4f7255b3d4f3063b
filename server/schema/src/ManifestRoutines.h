#pragma once
// Text helpers of the manifest printouts (ORVIK_VEN.PKG_ROMANEIO, ORVIK_FIN.PKG_CLIENTE).

#include <QString>

struct sqlite3;

namespace server::schema {

// The sales agents of a manifest's live orders, "code - trade name", joined
// by ", " in code order; empty when there is none.
QString manifestAgents(sqlite3* db, qlonglong manifest);

// The manifest's remarks followed by one "Pedido n: remark" line per live
// order with a remark (in loading order); empty when there is none.
QString manifestRemarks(sqlite3* db, qlonglong manifest);

// The inspection-service (SIF) numbers a customer does not accept for a
// product line, joined by "," in ascending order; empty when none.
QString blockedSifs(sqlite3* db, qlonglong lineCustomerId);

} // namespace server::schema
