// Stands in for the person at the controls: while a script is installed the
// screen reads its clock, keys, mouse and joysticks from here instead of the
// devices. The window and the drawing stay real. Tests install one before the
// game object opens its window.
#pragma once

#include <array>

#include "platform/joystickstate.h"
#include "platform/keycodes.h"

class cDeviceScript {
public:
    double clock = 0.0;  // seconds; the game's timer resets write 0 here
    std::array<bool, kKeyCodeCount> keys{};
    bool leftButton = false;
    double mouseX = 0.0;  // window pixels, origin top left
    double mouseY = 0.0;
    int joysticksPresent = 0;  // joysticks plugged in when the window opens
    std::array<JoystickState, kMaxJoysticks> joysticks{};

    void advance(double seconds) { clock += seconds; }
    void moveMouse(double x, double y) {
        mouseX = x;
        mouseY = y;
    }
};
