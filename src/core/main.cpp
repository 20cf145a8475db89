// Runs the game one frame at a time until Escape is held, the window is
// closed, or the game itself asks to end.
#include "core/gamecore.h"
#include "platform/keycodes.h"

int main() {
    try {
        cGameCore game;
        while (!game.screen.isKeyDown(kKeyEscape) && game.screen.isWindowOpen() &&
               game.runFrame()) {
        }
    } catch (...) {
        // The failing code has already shown its message; a fully built game
        // object has been destroyed on the way out.
        return 1;
    }
    return 0;
}
