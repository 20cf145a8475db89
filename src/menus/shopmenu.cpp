#include "menus/shopmenu.h"

cShopMenu::cShopMenu(cGameCore* game) : cMenu(game) {}

int cShopMenu::update(double) {
    return 7;
}

void cShopMenu::draw() {}
