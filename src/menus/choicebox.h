// A text that steps through a fixed list of choices with a left and a right
// arrow, such as the resolution on the options screen. Menus read and write
// `selected` and `disabled` directly.
#pragma once

#include <string>
#include <vector>

#include "menus/menu.h"

class cChoiceBox {
public:
    // width is the text area between the arrows; size the text height and the
    // length and height of each arrow.
    cChoiceBox(cMenu* menu, float x, float y, float width, float size);

    void addChoice(const char* text);
    // -1 when a click on the left arrow completes (the selection has stepped
    // back, wrapping), +1 for the right arrow, 0 otherwise.
    int update();
    void draw();
    void drawArrow(float baseX, float baseY, bool pointsLeft, bool highlighted);

    static constexpr int kNoArrow = 0;
    static constexpr int kLeftArrow = 1;
    static constexpr int kRightArrow = 2;

    cMenu* menu = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float size = 0.0f;
    int hoverArrow = kNoArrow;
    bool disabled = false;
    bool pressed = false;
    tColour normalColour{1.0f, 1.0f, 1.0f};
    tColour highlightColour{1.0f, 1.0f, 0.0f};
    tColour disabledColour{1.0f, 1.0f, 1.0f};
    tColour textColour{1.0f, 1.0f, 1.0f};  // the selected choice's text
    int selected = 0;
    std::vector<std::string> choices;

private:
    // The click rule over one arrow; returns step when a click completes.
    int followArrow(int arrow, int step);
    static bool within(float value, float low, float high) { return low < value && value < high; }
};
