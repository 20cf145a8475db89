#include "menus/button.h"

#include "platform/screen.h"

bool cButton::followPointer(bool inside) {
    if (!inside) {
        pressed = false;
        return false;
    }
    highlighted = true;
    if (menu->screen->isLeftButtonDown()) {
        // Held while over the button counts, even if it went down elsewhere.
        pressed = true;
        return false;
    }
    if (pressed) {
        pressed = false;
        return true;
    }
    return false;
}
