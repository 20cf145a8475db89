// Changes the window's resolution and screen mode on "Apply" and leads to the
// controller assignment. Nothing is written back: the next start opens the
// window as the settings file says.
#pragma once

#include "menus/choicebox.h"
#include "menus/menu.h"
#include "menus/textbutton.h"

class cOptionMenu : public cMenu {
public:
    explicit cOptionMenu(cGameCore* game);

    int update(double dt) override;
    void draw() override;

    static constexpr int kFullscreenChoice = 0;
    static constexpr int kWindowedChoice = 1;

    cChoiceBox resolutionBox;
    cChoiceBox screenModeBox;
    cTextButton setControlsButton;
    cTextButton applyButton;
    cTextButton backButton;

private:
    void applySelection();
};
