// The two opaque surface pictures: the battered armour laid over a tank below
// half health (and its kill marks), and the menus' tiling background. Both are
// tinted by the game, so they are painted in light, nearly neutral values.
#pragma once

#include "canvas.h"

namespace assetgen {

Canvas makeDamage();
Canvas makeMenuBackground();

}  // namespace assetgen
