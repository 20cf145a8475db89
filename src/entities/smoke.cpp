#include "entities/smoke.h"

#include <GL/gl.h>

#include "core/gamecore.h"

namespace {

constexpr float kDepth = -7.0f;

}  // namespace

cSmoke::cSmoke(cGameCore* game, float x, float y, float vx, float vy, int texture, float spin,
               float growth, float fadeRate)
    : cEntity(game),
      vx(vx),
      vy(vy),
      texture(texture),
      spin(spin),
      growth(growth),
      fadeRate(fadeRate) {
    this->x = x;
    this->y = y;
}

bool cSmoke::update(float dt) {
    angle += dt * spin;
    alpha -= dt * fadeRate;
    size += dt * growth;
    x += dt * vx;
    y += dt * vy;
    if (alpha >= 0.0f) {
        return true;
    }
    delete this;
    return false;
}

void cSmoke::draw() {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glLoadIdentity();
    glTranslatef(x, y, kDepth);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glBindTexture(GL_TEXTURE_2D, game->screen.textureIds.at(texture));
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-size, -size, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(size, -size, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(size, size, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-size, size, 0.0f);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
