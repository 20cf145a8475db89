/*
 * Sets up the fixed-function state for blended, textured quads and draws them singly or as a
 * batch. Drawing belongs between the begin and end calls, which switch texturing, blending and the
 * depth test. A batch is cleared, filled quad by quad and drawn, its three arrays growing in step
 * so that they describe the same corners.
 */
#include "entities/translucentsprite.h"

#include <GL/gl.h>

#include <cmath>

#include "platform/angles.h"

void beginTranslucentSprites(unsigned int textureId) {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, textureId);
}

void drawSpriteQuad(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(left, bottom, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(right, bottom, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(right, top, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(left, top, 0.0f);
    glEnd();
}

void cSpriteBatch::clear() {
    texCoords.clear();
    colours.clear();
    corners.clear();
}

void cSpriteBatch::addTurnedQuad(float x, float y, float z, float angle, float left, float bottom,
                                 float right, float top, float alpha) {
    const float turn = radians(angle);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    // Turns the corner about the quad's own origin first and moves it to (x, y) afterwards. At 90
    // degrees c is about 0 and s is 1, so a corner at (0, 0.2) lands at (x - 0.2, y).
    const auto corner = [&](float u, float v, float cornerX, float cornerY) {
        texCoords.insert(texCoords.end(), {u, v});
        colours.insert(colours.end(), {1.0f, 1.0f, 1.0f, alpha});
        corners.insert(corners.end(),
                       {x + cornerX * c - cornerY * s, y + cornerX * s + cornerY * c, z});
    };
    corner(0.0f, 0.0f, left, bottom);
    corner(1.0f, 0.0f, right, bottom);
    corner(1.0f, 1.0f, right, top);
    corner(0.0f, 1.0f, left, top);
}

void cSpriteBatch::draw() const {
    // Two quads hold 24 floats, which gives 8 corners. An empty batch has to leave here, because
    // the closing lines index back from the ends of the arrays.
    const auto count = static_cast<GLsizei>(corners.size() / 3);
    if (count == 0) {
        return;
    }
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
    glVertexPointer(3, GL_FLOAT, 0, corners.data());
    glDrawArrays(GL_QUADS, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // After an array draw the current values are undefined; whoever draws
    // next may still rely on them.
    glColor4fv(&colours[colours.size() - 4]);
    glTexCoord2fv(&texCoords[texCoords.size() - 2]);
}

void endTranslucentSprites() {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
