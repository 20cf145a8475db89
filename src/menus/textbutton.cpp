/*
 * Tests the pointer against a caption centred on x and draws it there. The letter sizes live in
 * the menu's shared writer, so they are set again before each measuring or printing.
 */
#include "menus/textbutton.h"

#include <cstdio>

#include "platform/screen.h"
#include "platform/textwriter.h"

cTextButton::cTextButton(cMenu* menu, float x, float y, float size, const char* caption)
    : cButton(menu, x, y, size) {
    // Captions longer than 63 characters are cut to leave room for the terminator.
    std::snprintf(text, sizeof text, "%s", caption);
}

void cTextButton::setWriterSize() const {
    menu->writer->charWidth = size;
    menu->writer->charHeight = size;
    menu->writer->advance = size - 0.1f;
}

bool cTextButton::update() {
    if (disabled) {
        return false;
    }
    highlighted = false;
    const float px = menu->screen->pointerX;
    const float py = menu->screen->pointerY;
    // The height test comes first, so text is measured only with the pointer in the band.
    if (!within(py, y, size / 2.0f)) {
        return followPointer(false);
    }
    setWriterSize();
    const float width = menu->writer->textWidth(text);
    return followPointer(within(px, x, width / 2.0f));
}

void cTextButton::draw() {
    cTextWriter* writer = menu->writer;
    writer->colour = disabled ? disabledColour : (highlighted ? highlightColour : normalColour);
    // A dimmed caption has no shadow.
    writer->shadow = !disabled;
    setWriterSize();
    writer->printCentred(x, y - size / 2.0f, "%s", text);
    writer->shadow = false;
}
