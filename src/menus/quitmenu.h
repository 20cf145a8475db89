// Asks "Are you sure?" before the program ends: "Yes" ends it, "No" goes back
// to the main menu.
#pragma once

#include "menus/menu.h"
#include "menus/textbutton.h"

class cQuitMenu : public cMenu {
public:
    explicit cQuitMenu(cGameCore* game);

    int update(double dt) override;
    void draw() override;

    cTextButton yesButton;
    cTextButton noButton;
};
