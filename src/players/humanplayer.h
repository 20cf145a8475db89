// A player at a keyboard layout or a joystick: its tank's controls are
// whatever the input layouts say its controller holds.
#pragma once

#include "players/player.h"

class cInputLayouts;

class cHumanPlayer : public cPlayer {
public:
    cHumanPlayer(cWorld* world, int index, int controllerIndex, cInputLayouts* inputLayouts);

    bool isControlDown(int control) override;
    int controller() const override { return controllerIndex; }
    // False while the player's joystick is pulled out (or was never plugged in).
    bool isControllerPresent() const override;

    int controllerIndex = 0;                // 0..9: the keyboards, then the joysticks
    cInputLayouts* inputLayouts = nullptr;  // borrowed from the game object
};
