// The menu factory: builds the screen of each menu mode. Every program mode
// hands it to the game object, which builds its screens through it and so
// never needs to know them.
#pragma once

#include <memory>

#include "core/menuscreen.h"

class cGameCore;

// The screen of a menu mode for the game; nothing for the round modes, Exit
// and any other mode without a screen.
std::unique_ptr<cMenuScreen> makeMenu(cGameCore* game, int mode);
