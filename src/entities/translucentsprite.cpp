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

void emitTurnedSpriteQuad(float x, float y, float z, float angle, float left, float bottom,
                          float right, float top) {
    const float turn = radians(angle);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const auto corner = [&](float u, float v, float cornerX, float cornerY) {
        glTexCoord2f(u, v);
        glVertex3f(x + cornerX * c - cornerY * s, y + cornerX * s + cornerY * c, z);
    };
    corner(0.0f, 0.0f, left, bottom);
    corner(1.0f, 0.0f, right, bottom);
    corner(1.0f, 1.0f, right, top);
    corner(0.0f, 1.0f, left, top);
}

void endTranslucentSprites() {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
