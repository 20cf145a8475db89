#include "menus/playermenu.h"

// --- to be built ---
PlayerRow::PlayerRow(cMenu* menu, int index)
    : addButton(menu, -8.5f, 3.5f - 0.8f * index, 0.6f, 10),
      removeButton(menu, -7.8f, 3.5f - 0.8f * index, 0.6f, 11),
      typeBox(menu, 1.6f, 3.5f - 0.8f * index, 3.0f, 0.5f),
      controllerBox(menu, 6.4f, 3.5f - 0.8f * index, 3.2f, 0.5f) {}

cPlayerMenu::cPlayerMenu(cGameCore* game)
    : cMenu(game),
      roundsBox(this, 2.0f, -4.0f, 2.0f, 0.7f),
      startButton(this, 0.0f, -5.0f, 0.7f, "Start!"),
      backButton(this, 0.0f, -6.0f, 0.7f, "Back") {}

int cPlayerMenu::update(double) {
    return backButton.update() ? 1 : 0;
}

void cPlayerMenu::draw() {
    drawBackground();
    backButton.draw();
}

void cPlayerMenu::resolveController(int, int) {}
void cPlayerMenu::createPlayers() {}
