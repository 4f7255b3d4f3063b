#pragma once

#include <server/Routines.h>

namespace server {

// Routines that work on the session itself: PKG_ORVIK.GET_EMPRESA/SET_EMPRESA,
// PERMISSAO_EMPRESA (from ORVIK.USUARIO_EMPRESA) and SET_NLS_PARAMETERS.
void registerSessionRoutines(RoutineRegistry& registry);

} // namespace server
