/*
 * Steps a selection through a list of texts by clicks on two arrows. Each update finds the arrow
 * under the pointer and hands it to the click rule, which remembers a held button in pressed and
 * moves selected on release. Drawing then reads hoverArrow and selected as the last update left
 * them.
 */
#include "menus/choicebox.h"

#include <GL/gl.h>

#include <cassert>

#include "platform/screen.h"
#include "platform/textwriter.h"

namespace {
constexpr float kDisabledArrowAlpha = 0.1f;
}

cChoiceBox::cChoiceBox(cMenu* menu, float x, float y, float width, float size)
    : menu(menu), x(x), y(y), width(width), size(size) {}

void cChoiceBox::addChoice(const char* text) {
    choices.emplace_back(text);
}

int cChoiceBox::update() {
    if (disabled) {
        return 0;
    }
    hoverArrow = kNoArrow;
    const float px = menu->screen->pointerX;
    const float py = menu->screen->pointerY;
    if (!within(py, y - size / 2.0f, y + size / 2.0f)) {
        pressed = false;
        return 0;
    }
    const float leftBase = x - width / 2.0f;
    const float rightBase = x + width / 2.0f;
    // The arrows lie outside the text area. With x = 0, width 3.3 and size 0.5 the left one spans
    // -2.15 to -1.65 and the right one 1.65 to 2.15, edges excluded.
    if (within(px, leftBase - size, leftBase)) {
        return followArrow(kLeftArrow, -1);
    }
    if (within(px, rightBase, rightBase + size)) {
        return followArrow(kRightArrow, +1);
    }
    // Over the text or beside the box: no arrow, and a press is cancelled.
    pressed = false;
    return 0;
}

int cChoiceBox::followArrow(int arrow, int step) {
    assert(!choices.empty() && "a choice box is given its choices before it is used");
    hoverArrow = arrow;
    if (menu->screen->isLeftButtonDown()) {
        pressed = true;
        return 0;
    }
    if (!pressed) {
        return 0;
    }
    pressed = false;
    const int count = static_cast<int>(choices.size());
    // Adding count keeps the sum from going negative, as % would keep the sign. With 8 choices,
    // stepping back from 0 gives 7 % 8 = 7, and stepping on from 7 gives 8 % 8 = 0. An empty list
    // would divide by zero.
    selected = (selected + step + count) % count;
    return step;
}

void cChoiceBox::draw() {
    // Drawn before the disabled check, so a disabled box still shows its arrows, faintly, but no
    // text.
    drawArrow(x - width / 2.0f, y, true, hoverArrow == kLeftArrow);
    drawArrow(x + width / 2.0f, y, false, hoverArrow == kRightArrow);
    if (disabled) {
        return;
    }
    cTextWriter* writer = menu->writer;
    writer->shadow = true;
    writer->colour = textColour;
    writer->charWidth = size;
    writer->charHeight = size;
    writer->advance = size - 0.1f;
    writer->printCentred(x, y - size / 2.0f, "%s", choices.at(selected).c_str());
    writer->shadow = false;
}

// The triangle covers exactly the arrow's hit area.
void cChoiceBox::drawArrow(float baseX, float baseY, bool pointsLeft, bool highlighted) {
    glLoadIdentity();
    if (disabled) {
        glColor4f(disabledColour[0], disabledColour[1], disabledColour[2], kDisabledArrowAlpha);
    } else {
        const tColour& colour = highlighted ? highlightColour : normalColour;
        glColor4f(colour[0], colour[1], colour[2], 1.0f);
    }
    const float tipX = pointsLeft ? baseX - size : baseX + size;
    glEnable(GL_BLEND);
    glBegin(GL_TRIANGLES);
    glVertex3f(tipX, baseY, 0.0f);
    glVertex3f(baseX, baseY + size / 2.0f, 0.0f);
    glVertex3f(baseX, baseY - size / 2.0f, 0.0f);
    glEnd();
    glDisable(GL_BLEND);
}
