// The first screen after start-up and the hub the other screens return to:
// "Start Game", "Options" and "Quit" under the logo.
#pragma once

#include "menus/menu.h"
#include "menus/textbutton.h"

class cMainMenu : public cMenu {
public:
    explicit cMainMenu(cGameCore* game);

    int update(double dt) override;
    void draw() override;

    cTextButton startButton;
    cTextButton optionsButton;
    cTextButton quitButton;
};
