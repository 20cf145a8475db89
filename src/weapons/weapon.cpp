#include "weapons/weapon.h"

#include <GL/gl.h>

#include "entities/shell.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "entities/world.h"
#include "platform/assetslots.h"

namespace {

constexpr int kIconColumns = 4;
constexpr float kCellSize = 0.25f;  // of the picture, which holds 4 x 4 cells
constexpr float kIconSize = 0.3f;
constexpr float kIconBottom = 6.7f;
constexpr float kIconDepth = 0.0f;

}  // namespace

// Row 0 of the picture is its top, and the picture's origin its lower left.
// The icons are added onto the panel, so their dark background vanishes.
void cWeapon::drawWeaponIcon(float x, int n) const {
    const float left = static_cast<float>(n % kIconColumns) * kCellSize;
    const float right = left + kCellSize;
    const float top = 1.0f - static_cast<float>(n / kIconColumns) * kCellSize;
    const float bottom = top - kCellSize;
    const float iconTop = kIconBottom + kIconSize;

    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, world->textureId(kTextureWeaponIcons));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(left, top);
    glVertex3f(x, iconTop, kIconDepth);
    glTexCoord2f(left, bottom);
    glVertex3f(x, kIconBottom, kIconDepth);
    glTexCoord2f(right, bottom);
    glVertex3f(x + kIconSize, kIconBottom, kIconDepth);
    glTexCoord2f(right, top);
    glVertex3f(x + kIconSize, iconTop, kIconDepth);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void cWeapon::coolDown(float dt) {
    if (cooldown > 0.0f) {
        cooldown -= dt;
    }
}

cWeapon::Launch cWeapon::launchFromGun(float speed) const {
    Launch launch;
    tank->gunTip(launch.x, launch.y);
    tank->launchVelocity(speed, launch.vx, launch.vy);
    return launch;
}

// The shell's constructor has put its trail in the world list already, so
// the trail lies under the shell; the firing sound comes last.
void cWeapon::fireShell(float blastSize, float damage, bool isNuke) {
    const Launch launch = launchFromGun(tank->gunPower);
    world->append(new cShell(world, tank->player, launch.x, launch.y, launch.vx, launch.vy,
                             world->currentTime(), blastSize, damage, isNuke));
    world->append(new cSoundEntity(world, kSoundFireShell, false));
}
