// The font picture the text writer draws from: a 16 x 16 grid of 32-pixel
// cells, the fixed-width variant in the upper half and the proportional one in
// the lower half, white glyphs whose alpha is their coverage.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Reads DejaVu Sans Mono Bold and DejaVu Sans Bold from fontFolder; throws
// std::runtime_error when either cannot be read.
Canvas makeFontSheet(const std::string& fontFolder);

}  // namespace assetgen
