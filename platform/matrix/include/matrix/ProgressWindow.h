#pragma once
// A progress handler that shows a small window while a job with
// MostrarProgresso on is delivered: install it from the UI layer with
//   matrix::setProgressHandler(matrix::progressWindow());

#include "matrix/Routing.h"

namespace matrix {

ProgressHandler progressWindow();

} // namespace matrix
