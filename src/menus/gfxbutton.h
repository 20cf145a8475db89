// A clickable square picture from the texture table, such as the add and
// remove buttons of the player selection. Dimmed by transparency when disabled.
#pragma once

#include "menus/button.h"

class cGfxButton : public cButton {
public:
    // size is the square's edge; texture is a slot of the texture table.
    cGfxButton(cMenu* menu, float x, float y, float size, int texture);

    bool update() override;
    void draw() override;

    int texture = 0;
};
