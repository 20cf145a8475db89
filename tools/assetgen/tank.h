// The game's tank as the generator paints it: small at the ends of the title
// logo's strip of ground, and large on the desktop icon.
#pragma once

#include "canvas.h"

namespace assetgen {

// A trapezoid hull with a round turret and the gun aimed low across the field.
// base is the middle of the hull's bottom edge; scale 1 is the logo's size,
// 30 pixels from track to track.
void drawTank(Canvas& canvas, Point base, float scale, bool facingRight, Colour colour);

}  // namespace assetgen
