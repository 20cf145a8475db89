/*
 * Draws a textured square that works as a button, leaving the click rule to the base class. Both
 * the hit test and the quad take half the size around (x, y), so the clickable area is the
 * picture's own.
 */
#include "menus/gfxbutton.h"

#include <GL/gl.h>

#include "platform/screen.h"

namespace {
constexpr float kDisabledAlpha = 0.2f;
}

cGfxButton::cGfxButton(cMenu* menu, float x, float y, float size, int texture)
    : cButton(menu, x, y, size), texture(texture) {
    // The colour multiplies the picture, so white keeps its own colours and only the lower alpha
    // dims it.
    disabledColour = {1.0f, 1.0f, 1.0f};
}

bool cGfxButton::update() {
    if (disabled) {
        return false;
    }
    // Cleared on each update, because followPointer only ever sets it.
    highlighted = false;
    const float half = size / 2.0f;
    return followPointer(within(menu->screen->pointerX, x, half) &&
                         within(menu->screen->pointerY, y, half));
}

void cGfxButton::draw() {
    glLoadIdentity();
    // Disabled is tested first, since a disabled button's update leaves an old highlight standing.
    const tColour& colour =
        disabled ? disabledColour : (highlighted ? highlightColour : normalColour);
    glColor4f(colour[0], colour[1], colour[2], disabled ? kDisabledAlpha : 1.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, menu->screen->textureIds.at(texture));
    const float half = size / 2.0f;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x - half, y - half, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x - half, y + half, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x + half, y + half, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x + half, y - half, 0.0f);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
