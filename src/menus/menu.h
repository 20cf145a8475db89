// Base of every screen shown outside a round. The game object updates and
// draws the one current menu each frame; a non-zero answer from update is the
// next game mode, and the game object then replaces the menu.
#pragma once

#include <array>

class cGameCore;
class cScreen;
class cTextWriter;

using tColour = std::array<float, 3>;

class cMenu {
public:
    explicit cMenu(cGameCore* game);
    virtual ~cMenu() = default;
    cMenu(const cMenu&) = delete;
    cMenu& operator=(const cMenu&) = delete;

    // Returns the next game mode, or 0 to stay on this screen.
    virtual int update(double dt) = 0;
    virtual void draw() = 0;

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
