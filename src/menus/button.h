// A clickable widget of a menu. A click is the left mouse button held while
// the pointer is over the button and released there; leaving cancels it.
#pragma once

#include "menus/menu.h"

class cButton {
public:
    cButton(cMenu* menu, float x, float y, float size) : menu(menu), x(x), y(y), size(size) {}
    virtual ~cButton() = default;
    cButton(const cButton&) = delete;
    cButton& operator=(const cButton&) = delete;

    // True on the one update at which a click completes.
    virtual bool update() = 0;
    virtual void draw() = 0;

    cMenu* menu = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
    tColour normalColour{1.0f, 1.0f, 1.0f};
    tColour highlightColour{1.0f, 1.0f, 0.0f};
    tColour disabledColour{0.1f, 0.1f, 0.1f};
    bool highlighted = false;
    bool pressed = false;
    bool disabled = false;

protected:
    // The click rule once the pointer is known to be over the button (inside)
    // or not. Returns true when a click completes.
    bool followPointer(bool inside);
    // Open intervals: a pointer exactly on an edge is outside.
    static bool within(float value, float centre, float halfExtent) {
        return centre - halfExtent < value && value < centre + halfExtent;
    }
};
