#pragma once
// Text helpers of the manifest printouts (ORVIK_VEN.PKG_ROMANEIO, ORVIK_FIN.PKG_CLIENTE).

#include <QString>

namespace server {
struct RoutineCall;
}

namespace server::schema {

// The sales agents of a manifest's live orders, "code - trade name", joined
// by ", " in code order; empty when there is none.
QString manifestAgents(const RoutineCall& call, qlonglong manifest);

// The manifest's remarks followed by one "Pedido n: remark" line per live
// order with a remark (in loading order); empty when there is none.
QString manifestRemarks(const RoutineCall& call, qlonglong manifest);

// The inspection-service (SIF) numbers a customer does not accept for a
// product line, joined by "," in ascending order; empty when none.
QString blockedSifs(const RoutineCall& call, qlonglong lineCustomerId);

} // namespace server::schema
