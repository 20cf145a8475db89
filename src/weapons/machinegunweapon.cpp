#include "weapons/machinegunweapon.h"

#include <GL/gl.h>

#include <algorithm>

#include "platform/inifile.h"
#include "entities/machinegunround.h"
#include "entities/tank.h"
#include "entities/world.h"
#include "platform/audio.h"

namespace {

constexpr float kDefaultCooldownTime = 0.1f;
constexpr float kDefaultDamage = 2.0f;
constexpr float kDefaultSpeed = 25.0f;
constexpr int kDefaultPrice = 50;

// The loaded-rounds bar beside the icon: one world unit for a full load.
constexpr float kBarOffset = 0.4f;
constexpr float kBarPerRound = 1.0f / cMachineGunWeapon::kMostLoaded;
constexpr float kBarBottom = 6.75f;
constexpr float kBarTop = 6.95f;
constexpr float kBarDepth = 0.0f;

}  // namespace

float cMachineGunWeapon::settingCooldownTime = kDefaultCooldownTime;
float cMachineGunWeapon::damage = kDefaultDamage;
float cMachineGunWeapon::speed = kDefaultSpeed;
int cMachineGunWeapon::settingPrice = kDefaultPrice;

cMachineGunWeapon::cMachineGunWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settingCooldownTime;
    price = settingPrice;
}

cMachineGunWeapon::~cMachineGunWeapon() {
    stopFiringSound();
}

// Negative damage would heal and a negative price would pay the buyer; such
// values take the default. Rounds no time apart would all leave in one frame,
// so the cooldown must be above 0, and so must the rounds' speed.
void cMachineGunWeapon::loadSettings(const cIniFile& settings) {
    settingCooldownTime =
        settings.getPositiveFloat("MachineGun", "CooldownTime", kDefaultCooldownTime);
    damage = settings.getNonNegativeFloat("MachineGun", "Damage", kDefaultDamage);
    speed = settings.getPositiveFloat("MachineGun", "Speed", kDefaultSpeed);
    settingPrice =
        settings.getIntWithin("Price", "MachineGun", kDefaultPrice, 0, cIniFile::kLargestPrice);
}

// The press only starts the rattle; the rounds come from update while the
// tank holds the trigger. A press while the rattle already plays leaves it
// as it is, so there is never a second loop.
bool cMachineGunWeapon::setTrigger(bool pressed) {
    if (!pressed) {
        stopFiringSound();
    } else if (loaded > 0 && !world->sounds().isPlaying(firingSound)) {
        stopFiringSound();
        world->sounds().startSound(firingSound, kFiringSound, true);
    }
    return loaded > 0;
}

// Held, the cooldown may run below 0: by exactly how long ago the next round
// fell due. Let go, it only runs down to 0, so a press on a cool gun fires at
// once, a frame back.
void cMachineGunWeapon::update(float dt) {
    if (tank->fireHeld && loaded > 0) {
        cooldown -= dt;
        fireDueRounds();
        if (loaded <= 0) {
            stopFiringSound();
        }
    } else if (cooldown > 0.0f) {
        cooldown = std::max(0.0f, cooldown - dt);
    }
}

// Each round leaves at the moment it fell due, so a long frame puts several
// into the world, cooldownTime apart along the path, as a steady stream would.
void cMachineGunWeapon::fireDueRounds() {
    const Launch launch = launchFromGun(speed);
    while (cooldown < 0.0f && loaded > 0) {
        world->append(new cMachineGunRound(world, tank->player, launch.x, launch.y, launch.vx,
                                           launch.vy, world->currentTime() + cooldown, damage));
        loaded -= 1;
        ammo -= 1;
        cooldown += cooldownTime;
    }
}

bool cMachineGunWeapon::select() {
    if (loaded <= 0) {
        return false;
    }
    cooldown = cooldownTime;
    return true;
}

void cMachineGunWeapon::draw(float x) {
    drawWeaponIcon(x, kMachineGunIcon);
    const float left = x + kBarOffset;
    const float right = left + kBarPerRound * static_cast<float>(std::max(loaded, 0));
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(left, kBarTop, kBarDepth);
    glVertex3f(left, kBarBottom, kBarDepth);
    glVertex3f(right, kBarBottom, kBarDepth);
    glVertex3f(right, kBarTop, kBarDepth);
    glEnd();
}

// Never more than a full load in one round; the rest waits in ammo.
void cMachineGunWeapon::newRound() {
    loaded = std::clamp(ammo, 0, kMostLoaded);
}

void cMachineGunWeapon::deselect() {
    stopFiringSound();
}

void cMachineGunWeapon::stopFiringSound() {
    if (firingSound != 0) {
        world->sounds().stopSound(firingSound);
        firingSound = 0;
    }
}
