// Base of every screen shown outside a round. The game object updates and
// draws the one current menu each frame; a non-zero answer from update is the
// next game mode, and the game object then replaces the menu with the one the
// menu factory builds for that mode.
#pragma once

#include <array>

#include "core/menuscreen.h"

class cGameCore;
class cScreen;
class cTextWriter;

using tColour = std::array<float, 3>;

class cMenu : public cMenuScreen {
public:
    explicit cMenu(cGameCore* game);

    // Every menu's draw starts with the background, every update with its scroll.
    void drawBackground();
    static void scrollBackground(double dt);

    cGameCore* game = nullptr;
    cTextWriter* writer = nullptr;
    cScreen* screen = nullptr;

    // Shared by all menus, so the pattern moves on without a jump when one
    // screen replaces another.
    static float backgroundOffset;

protected:
    // The common look: translucent panels, button bars, logo and title.
    static void drawPanel(float left, float bottom, float right, float top);
    static void drawBar(float left, float bottom, float right, float top);
    // The orange bar behind a bottom button centred at height y.
    static void drawButtonBar(float y);
    void drawLogo();
    void setWriterSize(float size, float advance);
    void printTitle(const char* title);
};
