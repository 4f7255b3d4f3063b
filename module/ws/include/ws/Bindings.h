#pragma once
// Client bindings of the freight-management service (contracts ICargas, ICTe,
// IMDFe, INFe) and of the cargo-insurance endorsement service
// (ATMWebSvrPortType).

namespace ws {

// Runs the start-up of every binding unit in order: the insurance contract,
// then WSCTe, WSMDFe, WSNFe and WSCargas. Each unit registers its contract and
// types with the SOAP runtime once per process; later calls do nothing.
void registerAllBindings();

} // namespace ws
