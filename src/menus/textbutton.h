// A caption that can be clicked: the bottom buttons of every menu and the
// other text buttons. The hit area is the caption's band and measured width.
#pragma once

#include "menus/button.h"

class cTextButton : public cButton {
public:
    // size is the caption's height; the caption is copied.
    cTextButton(cMenu* menu, float x, float y, float size, const char* caption);

    bool update() override;
    void draw() override;

    static constexpr int kCaptionSize = 64;
    char text[kCaptionSize] = {};

private:
    void setWriterSize() const;
};
