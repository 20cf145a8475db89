// The translucent effect pictures: the fireball of an explosion, the pieces of
// a projectile's smoke trail, the exhaust puffs of the jump jets and the smoke
// of a wreck. All fade to full transparency well inside their edges, since the
// game draws them as plain quads.
#pragma once

#include "canvas.h"

namespace assetgen {

Canvas makeBlast();
Canvas makeTrail();
Canvas makeExhaust();
Canvas makeSmoke();

}  // namespace assetgen
