// The screen's pads: which are plugged in, the numbers the game gives them,
// and what each reports, raw and, for a pad the window system maps as a
// gamepad, by its standard positions; read once a frame from the window
// system or from the device script.
#include <GLFW/glfw3.h>

#include <algorithm>

#include "platform/devicescript.h"
#include "platform/inputlayouts.h"
#include "platform/screen.h"

namespace {

// Odd axes (the vertical ones of each stick) read positive upwards, as the
// controls file and the aiming expect; the window system reports them downwards.
float gameAxisValue(int axis, float reported) {
    return (axis % 2 == 1) ? -reported : reported;
}

}  // namespace

// The pads plugged in now are numbered from 0 without gaps in the order of
// the window system's ids, whatever ids it gave them.
void cScreen::findJoysticks() {
    for (JoystickState& joystick : joysticks) {
        joystick = JoystickState{};
    }
    joystickNumbers.clear();
    if (script != nullptr) {
        const int present = std::clamp(script->joysticksPresent, 0, kScriptedPads);
        for (int pad = 0; pad < present; ++pad) {
            script->connected[pad] = true;
        }
    }
    updateJoystickConnections();
}

// Once a frame, so that a pad plugged in or pulled out mid-game is seen.
void cScreen::updateJoystickConnections() {
    joystickNumbers.update(padsPresent());
    controllerCount = kFirstJoystickController + joystickNumbers.numbered();
}

PadsPresent cScreen::padsPresent() const {
    PadsPresent pads{};
    for (int pad = 0; pad < kPadIds; ++pad) {
        if (script != nullptr) {
            pads[pad] = script->connected[pad] ? script->identities[pad].c_str() : nullptr;
        } else if (glfwJoystickPresent(pad) == GLFW_TRUE) {
            const char* guid = glfwGetJoystickGUID(pad);
            pads[pad] = guid != nullptr ? guid : "";
        }
    }
    return pads;
}

void cScreen::pollJoysticks() {
    updateJoystickConnections();
    for (int j = 0; j < joystickNumbers.numbered(); ++j) {
        // A joystick that has gone away reads as centred with nothing held.
        const int pad = joystickNumbers.padOf(j);
        joysticks[j] = pad >= 0 ? readPad(pad) : JoystickState{};
    }
}

JoystickState cScreen::readPad(int pad) const {
    if (script != nullptr) {
        return script->joysticks[pad];
    }
    JoystickState state{};
    int axisCount = 0;
    const float* axes = glfwGetJoystickAxes(pad, &axisCount);
    for (int a = 0; axes != nullptr && a < std::min(axisCount, kJoystickAxes); ++a) {
        state.axes[a] = gameAxisValue(a, axes[a]);
    }
    int buttonCount = 0;
    const unsigned char* buttons = glfwGetJoystickButtons(pad, &buttonCount);
    for (int b = 0; buttons != nullptr && b < std::min(buttonCount, kJoystickButtons); ++b) {
        state.buttons[b] = buttons[b] == GLFW_PRESS ? 1 : 0;
    }
    readGamepad(pad, state);
    return state;
}

void cScreen::readGamepad(int pad, JoystickState& state) {
    static_assert(GLFW_GAMEPAD_BUTTON_LAST + 1 == kGamepadButtons &&
                      GLFW_GAMEPAD_AXIS_LAST + 1 == kGamepadAxes,
                  "the standard pad has the window system's buttons and axes");
    GLFWgamepadstate gamepad;
    state.mapped = glfwJoystickIsGamepad(pad) == GLFW_TRUE && glfwGetGamepadState(pad, &gamepad);
    if (!state.mapped) {
        return;
    }
    for (int b = 0; b < kGamepadButtons; ++b) {
        state.gamepad.buttons[b] = gamepad.buttons[b] == GLFW_PRESS ? 1 : 0;
    }
    for (int a = 0; a < kGamepadAxes; ++a) {
        // The sticks' vertical axes point downwards there too; the triggers do not.
        const bool stickY = a == GLFW_GAMEPAD_AXIS_LEFT_Y || a == GLFW_GAMEPAD_AXIS_RIGHT_Y;
        state.gamepad.axes[a] = stickY ? -gamepad.axes[a] : gamepad.axes[a];
    }
}

float cScreen::joystickAxis(int joystick, int axis) const {
    return joysticks.at(joystick).axes.at(axis);
}

bool cScreen::joystickButton(int joystick, int button) const {
    return joysticks.at(joystick).buttons.at(button) != 0;
}

bool cScreen::isGamepad(int joystick) const {
    return joysticks.at(joystick).mapped;
}

float cScreen::gamepadAxis(int joystick, int axis) const {
    return joysticks.at(joystick).gamepad.axes.at(axis);
}

bool cScreen::gamepadButton(int joystick, int button) const {
    return joysticks.at(joystick).gamepad.buttons.at(button) != 0;
}

bool cScreen::isJoystickConnected(int joystick) const {
    return joystickNumbers.isConnected(joystick);
}
