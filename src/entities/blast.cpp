#include "entities/blast.h"

#include <GL/gl.h>

#include "entities/translucentsprite.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/assetslots.h"
#include "platform/inifile.h"
#include "platform/view.h"

namespace {

constexpr float kPictureOverhang = 1.1f;  // the picture reaches a tenth past the radius
constexpr float kWhiteoutDepth = 0.0f;    // in front of everything the round draws

void drawWhiteout(float alpha) {
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex3f(-kViewHalfWidth, -kViewHalfHeight, kWhiteoutDepth);
    glVertex3f(kViewHalfWidth, -kViewHalfHeight, kWhiteoutDepth);
    glVertex3f(kViewHalfWidth, kViewHalfHeight, kWhiteoutDepth);
    glVertex3f(-kViewHalfWidth, kViewHalfHeight, kWhiteoutDepth);
    glEnd();
}

}  // namespace

BlastSettings cBlast::settings;

cBlast::cBlast(cWorld* world, float x, float y, float radius, float alpha, bool whiteout)
    : cEntity(world), radius(radius), alpha(alpha), whiteout(whiteout) {
    this->x = x;
    this->y = y;
}

// A fireball or flash that never fades would stay on the field for ever.
BlastSettings BlastSettings::read(const cIniFile& file) {
    constexpr BlastSettings defaults;
    return {
        .blastFadeRate = file.getPositiveFloat("Effects", "BlastFadeRate", defaults.blastFadeRate),
        .whiteoutFadeRate =
            file.getPositiveFloat("Effects", "WhiteoutFadeRate", defaults.whiteoutFadeRate),
    };
}

void cBlast::loadSettings(const cIniFile& file) {
    settings = BlastSettings::read(file);
}

bool cBlast::update(float dt) {
    alpha -= dt * settings.blastFadeRate;
    if (whiteout) {
        whiteoutAlpha -= dt * settings.whiteoutFadeRate;
        if (whiteoutAlpha < 0.0f) {
            whiteout = false;
        }
    }
    if (alpha >= 0.0f) {
        return true;
    }
    delete this;
    return false;
}

// With the depth test off the fireball covers whatever was drawn before it,
// and a nuke's white covers the whole view.
void cBlast::draw() {
    beginTranslucentSprites(world->textureId(kTextureBlast));
    glLoadIdentity();
    glTranslatef(x, y, kEffectDepth);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    const float s = kPictureOverhang * radius;
    drawSpriteQuad(-s, -s, s, s);
    glDisable(GL_TEXTURE_2D);
    if (whiteout) {
        drawWhiteout(whiteoutAlpha);
    }
    endTranslucentSprites();
}
