#pragma once

namespace exports {

// Opens the loading-manifest window, modal (after the clock check) or not.
void RelExpedicao(bool modal);

} // namespace exports
