// The title logo of the main and quit menus, drawn untinted with blending over
// the menu background on a quad four times as wide as it is high.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Reads DejaVu Sans Bold from fontFolder; throws std::runtime_error when it
// cannot be read.
Canvas makeLogo(const std::string& fontFolder);

}  // namespace assetgen
