// Stands in for the person at the controls: a screen built while a script is
// installed reads its clock, keys, mouse and joysticks from here instead of
// the devices. With a window, the window and the drawing stay real; the
// headless screen of the simulation and the benchmarks has nothing else to
// read. Tests install one before the game object opens its screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/joystickstate.h"
#include "platform/keycodes.h"

// As many pads as the window system can tell apart, more than the game numbers.
inline constexpr int kScriptedPads = 16;

class cDeviceScript {
public:
    double clock = 0.0;          // seconds; the game's timer resets write 0 here
    std::uint32_t gameSeed = 0;  // what the time of day would seed a new game with
    std::array<bool, kKeyCodeCount> keys{};
    bool leftButton = false;
    double mouseX = 0.0;  // window pixels, origin top left
    double mouseY = 0.0;
    // Pads 0 .. joysticksPresent - 1 are plugged in when the window opens (the
    // screen marks them connected then); plugIn and pullOut change that later.
    int joysticksPresent = 0;
    // What each pad reports, by the pad's place in the script (the window
    // system's joystick id), not by the number the game gives it.
    std::array<JoystickState, kScriptedPads> joysticks{};
    std::array<bool, kScriptedPads> connected{};
    // What tells one kind of pad from another (the window system's GUID);
    // pads with the same identity are interchangeable.
    std::array<std::string, kScriptedPads> identities{};
    // How long the screen would have slept after the last frame it showed,
    // to keep to its highest frame rate; a scripted clock never sleeps.
    double sleepAsked = 0.0;

    void advance(double seconds) { clock += seconds; }
    void moveMouse(double x, double y) {
        mouseX = x;
        mouseY = y;
    }
    void plugIn(int pad, const std::string& identity) {
        connected.at(pad) = true;
        identities.at(pad) = identity;
    }
    // The pad's last state stays here; the screen no longer reads it.
    void pullOut(int pad) { connected.at(pad) = false; }
};
