// What the game object needs of the screen shown in a menu mode: one update
// and one draw a frame. The screens themselves live with the menus, which
// also build them (the factory each program mode hands the game object), so
// the game object holds and replaces them without knowing any of them.
#pragma once

#include <functional>
#include <memory>

class cGameCore;

class cMenuScreen {
public:
    cMenuScreen() = default;
    virtual ~cMenuScreen() = default;
    cMenuScreen(const cMenuScreen&) = delete;
    cMenuScreen& operator=(const cMenuScreen&) = delete;

    // Returns the next game mode, or 0 to stay on this screen.
    virtual int update(double dt) = 0;
    virtual void draw() = 0;
};

// Builds the screen of a game mode for the game, or nothing for a mode that
// has none (the round modes, Exit).
using tMenuFactory = std::function<std::unique_ptr<cMenuScreen>(cGameCore* game, int mode)>;
