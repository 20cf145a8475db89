#include "weapons/missileweapon.h"

#include <GL/gl.h>

#include <algorithm>

#include "entities/missile.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "entities/world.h"
#include "weapons/launchersettings.h"

namespace {

// One small white bar per loaded missile, right of the icon.
constexpr float kFirstBarOffset = 0.4f;
constexpr float kBarWidth = 0.15f;
constexpr float kBarPitch = 0.2f;
constexpr float kBarBottom = 6.8f;
constexpr float kBarTop = 6.9f;
constexpr float kPanelDepth = 0.0f;

}  // namespace

MissileWeaponSettings cMissileWeapon::settings;

cMissileWeapon::cMissileWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settings.cooldownTime;
    price = settings.price;
}

MissileWeaponSettings MissileWeaponSettings::read(const cIniFile& file) {
    return readLauncherSettings<MissileWeaponSettings>(file, "Missile", "Missiles");
}

void cMissileWeapon::loadSettings(const cIniFile& file) {
    settings = MissileWeaponSettings::read(file);
}

// The missile leaves the gun tip along the gun; its speed is its own, not
// the gun's power nor the tank's motion. Launches are no shells for the
// owner's count of shots.
bool cMissileWeapon::setTrigger(bool pressed) {
    if (pressed && ready() && loaded > 0) {
        cooldown = cooldownTime;
        float startX = 0.0f;
        float startY = 0.0f;
        tank->gunTip(startX, startY);
        world->append(new cMissile(world, tank->player, startX, startY, tank->gunAngle,
                                   settings.blastSize, settings.damage));
        world->append(new cSoundEntity(world, kLaunchSound, false));
        ammo -= 1;
        loaded -= 1;
    }
    return loaded > 0;
}

void cMissileWeapon::update(float dt) {
    coolDown(dt);
}

bool cMissileWeapon::select() {
    if (loaded <= 0) {
        return false;
    }
    cooldown = cooldownTime;
    return true;
}

void cMissileWeapon::draw(float x) {
    drawWeaponIcon(x, kMissileIcon);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (int i = 0; i < loaded; ++i) {
        const float left = x + kFirstBarOffset + kBarPitch * static_cast<float>(i);
        glVertex3f(left, kBarBottom, kPanelDepth);
        glVertex3f(left + kBarWidth, kBarBottom, kPanelDepth);
        glVertex3f(left + kBarWidth, kBarTop, kPanelDepth);
        glVertex3f(left, kBarTop, kPanelDepth);
    }
    glEnd();
}

// The rest of what is owned waits for later rounds.
void cMissileWeapon::newRound() {
    loaded = std::min(ammo, kMostLoaded);
}
