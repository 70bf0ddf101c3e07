#pragma once
#include "atlas/Atlas.h"

namespace temporama {

// Fills the era lists and EraStart from the start-points file. A missing
// file gives empty lists; records past the 22nd are left out.
void LoadEraList(Atlas& atlas);

}  // namespace temporama
