#include "menus/winnermenu.h"

#include "core/gamecore.h"
#include "players/player.h"

// --- to be built ---
cWinnerMenu::cWinnerMenu(cGameCore* game) : cMenu(game), players(&game->players) {}

cWinnerMenu::~cWinnerMenu() {
    game->removePlayers();
}

int cWinnerMenu::update(double) {
    return 0;
}

void cWinnerMenu::draw() {
    drawBackground();
}
