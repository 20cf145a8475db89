// The small pictures of the game's interface: the mouse pointer and the add and
// remove buttons of the player selection.
#pragma once

#include "canvas.h"

namespace assetgen {

// The pointer's tip is the picture's top-left pixel; only the left two thirds
// of the picture are drawn by the game.
Canvas makeArrow();
// Round badges, drawn by the game tinted white, yellow or faded.
Canvas makeAddButton();
Canvas makeRemoveButton();

}  // namespace assetgen
