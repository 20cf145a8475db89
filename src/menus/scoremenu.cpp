#include "menus/scoremenu.h"

// --- to be built ---
cScoreMenu::cScoreMenu(cGameCore* game) : cMenu(game) {}

int cScoreMenu::update(double) {
    return 0;
}

void cScoreMenu::draw() {
    drawBackground();
}
