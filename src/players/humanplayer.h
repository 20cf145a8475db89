// A player at a keyboard layout or a joystick: its tank's controls are
// whatever the input layouts say its controller holds, or, while a game is
// recorded or played back, what the game object set for the frame.
#pragma once

#include <cstdint>

#include "players/player.h"

class cInputLayouts;

class cHumanPlayer : public cPlayer {
public:
    cHumanPlayer(cWorld* world, int index, int controllerIndex, cInputLayouts* inputLayouts);

    bool isControlDown(int control) override;
    int controller() const override { return controllerIndex; }
    // False while the player's joystick is pulled out (or was never plugged in).
    bool isControllerPresent() const override;

    // The controls held now and whether the controller is present, as bits:
    // control c at bit c, presence at kPresentBit.
    std::uint16_t readDevices() const;
    // From now on every question of this frame and the next is answered from
    // these bits instead of the devices.
    void holdFrameControls(std::uint16_t bits);
    static constexpr std::uint16_t kPresentBit = 1u << 15;

    int controllerIndex = 0;                // 0..9: the keyboards, then the joysticks
    cInputLayouts* inputLayouts = nullptr;  // borrowed from the game object
    bool framesHeld = false;                // answers come from frameControls
    std::uint16_t frameControls = 0;
};
