/*
 * Keeps the drifting backdrop and the drawing helpers that the menus build their pictures from.
 * Screens draw in painter's order: the background covers the view, then panels, bars and text go
 * over it. The helpers switch texturing and blending on for their own quad and off again
 * afterwards, so plain coloured shapes can follow directly. Text size and colour live in the
 * shared writer and last until something sets them again.
 */
#include "menus/menu.h"

#include <GL/gl.h>

#include "core/gamecore.h"
#include "platform/assetslots.h"
#include "platform/textwriter.h"

float cMenu::backgroundOffset = 0.0f;

namespace {

constexpr tColour kBackgroundTint = {0.4f, 0.7f, 0.9f};
constexpr float kScrollSpeed = 0.1f;  // texture units per second
constexpr float kPanelAlpha = 0.5f;
constexpr tColour kBarColour = {0.6f, 0.3f, 0.0f};
constexpr float kButtonBarHalfWidth = 4.0f;
constexpr float kButtonBarHalfHeight = 0.4f;

// Expects texturing to be off, as drawBackground and drawLogo leave it. Only blending is switched
// here, so the blend function already in force decides how the half alpha mixes.
void drawTranslucentRectangle(float left, float bottom, float right, float top,
                              const tColour& colour) {
    glLoadIdentity();
    glEnable(GL_BLEND);
    glColor4f(colour[0], colour[1], colour[2], kPanelAlpha);
    glBegin(GL_QUADS);
    glVertex3f(left, bottom, 0.0f);
    glVertex3f(right, bottom, 0.0f);
    glVertex3f(right, top, 0.0f);
    glVertex3f(left, top, 0.0f);
    glEnd();
    glDisable(GL_BLEND);
}

}  // namespace

// The menu owns none of these: writer and screen point into the game object, which must already
// have its writer and must outlive the menu.
cMenu::cMenu(cGameCore* game) : game(game), writer(game->writer.get()), screen(&game->screen) {}

void cMenu::scrollBackground(double dt) {
    backgroundOffset += static_cast<float>(kScrollSpeed * dt);
    // Taking off exactly 1 shifts the pattern by one whole repeat, so the wrap does not show. At
    // 0.1 per second that happens about every 10 seconds, and the texture coordinates stay small.
    if (backgroundOffset > 1.0f) {
        backgroundOffset -= 1.0f;
    }
}

// The picture repeats every 2 world units and drifts towards the bottom left.
void cMenu::drawBackground() {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // With the depth test off the quad writes no depth either, so what is drawn later at the same
    // z = 0 is not compared with the background.
    glDisable(GL_DEPTH_TEST);
    glLoadIdentity();
    glColor3f(kBackgroundTint[0], kBackgroundTint[1], kBackgroundTint[2]);
    glBindTexture(GL_TEXTURE_2D, screen->textureIds.at(kTextureMenuBack));
    // The same offset goes on both axes, which makes the drift diagonal. The quad is 20 by 15
    // units and spans 10 by 7.5 repeats, so the pattern keeps its proportions.
    const float o = backgroundOffset;
    glBegin(GL_QUADS);
    glTexCoord2f(o, o);
    glVertex3f(-10.0f, -7.5f, 0.0f);
    glTexCoord2f(o + 10.0f, o);
    glVertex3f(10.0f, -7.5f, 0.0f);
    glTexCoord2f(o + 10.0f, o + 7.5f);
    glVertex3f(10.0f, 7.5f, 0.0f);
    glTexCoord2f(o, o + 7.5f);
    glVertex3f(-10.0f, 7.5f, 0.0f);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
}

void cMenu::drawPanel(float left, float bottom, float right, float top) {
    drawTranslucentRectangle(left, bottom, right, top, {0.0f, 0.0f, 0.0f});
}

void cMenu::drawBar(float left, float bottom, float right, float top) {
    drawTranslucentRectangle(left, bottom, right, top, kBarColour);
}

void cMenu::drawButtonBar(float y) {
    drawBar(-kButtonBarHalfWidth, y - kButtonBarHalfHeight, kButtonBarHalfWidth,
            y + kButtonBarHalfHeight);
}

// Only the rows of the logo's lettering are filled; the clear rows above and
// below it would blend to the pixels already there.
void cMenu::drawLogo() {
    constexpr float kLogoBottom = 0.0f;
    constexpr float kLogoHeight = 4.0f;
    const SeenRows rows = screen->textureSeenRows(kTextureLogo);
    // The seen rows are fractions of the picture's height: 0.25 and 0.75 would limit filling to y
    // = 1 to 3. The quad below keeps its full size, so the lettering is not stretched.
    screen->scissorToHeights(kLogoBottom + rows.bottom * kLogoHeight,
                             kLogoBottom + rows.top * kLogoHeight);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, screen->textureIds.at(kTextureLogo));
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-8.0f, kLogoBottom, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(8.0f, kLogoBottom, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(8.0f, kLogoBottom + kLogoHeight, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-8.0f, kLogoBottom + kLogoHeight, 0.0f);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    screen->endScissor();
}

void cMenu::setWriterSize(float size, float advance) {
    writer->charWidth = size;
    writer->charHeight = size;
    writer->advance = advance;
}

void cMenu::printTitle(const char* title) {
    // Size and white colour stay set after the title, so a screen that wants others must set them
    // after this call.
    setWriterSize(0.6f, 0.5f);
    writer->colour = {1.0f, 1.0f, 1.0f};
    writer->printCentred(0.0f, 6.5f, "%s", title);
}
