// The weapon icons of the tanks' status panels: a 4 x 4 grid of cells with the
// shell in cell 0, the nuke in 1, the machine gun in 2, the MIRV in 4 and the
// missile in 10. The panel adds them onto the screen, so they are bright shapes
// on transparency.
#pragma once

#include "canvas.h"

namespace assetgen {

Canvas makeWeaponIcons();

}  // namespace assetgen
