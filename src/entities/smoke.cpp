/*
 * Advances a puff's turn, opacity, size and place linearly with frame time, and draws it as a
 * blended square centred on its position.
 */
#include "entities/smoke.h"

#include <GL/gl.h>

#include "entities/translucentsprite.h"
#include "entities/world.h"
#include "entities/worldconstants.h"

cSmoke::cSmoke(cWorld* world, float x, float y, float vx, float vy, int texture, float spin,
               float growth, float fadeRate)
    : cEntity(world),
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
    // Fading alone ends a puff: from opacity 0.7, a rate of 0.35 gives about two seconds, while a
    // rate of 0 keeps it forever.
    if (alpha >= 0.0f) {
        return true;
    }
    delete this;
    return false;
}

void cSmoke::draw() {
    beginTranslucentSprites(world->textureId(texture));
    glLoadIdentity();
    glTranslatef(x, y, kEffectDepth);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    drawSpriteQuad(-size, -size, size, size);
    endTranslucentSprites();
}
