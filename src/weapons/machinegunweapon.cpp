#include "weapons/machinegunweapon.h"

#include <GL/gl.h>

#include <algorithm>

#include "entities/machinegunround.h"
#include "entities/tank.h"
#include "entities/world.h"
#include "platform/audio.h"
#include "platform/inifile.h"

namespace {

// The loaded-rounds bar beside the icon: one world unit for a full load.
constexpr float kBarOffset = 0.4f;
constexpr float kBarPerRound = 1.0f / cMachineGunWeapon::kMostLoaded;
constexpr float kBarBottom = 6.75f;
constexpr float kBarTop = 6.95f;
constexpr float kBarDepth = 0.0f;

}  // namespace

MachineGunWeaponSettings cMachineGunWeapon::settings;

cMachineGunWeapon::cMachineGunWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settings.cooldownTime;
    price = settings.price;
}

cMachineGunWeapon::~cMachineGunWeapon() {
    stopFiringSound();
}

// Negative damage would heal and a negative price would pay the buyer; such
// values take the default. Rounds no time apart would all leave in one frame,
// so the cooldown must be above 0, and so must the rounds' speed.
MachineGunWeaponSettings MachineGunWeaponSettings::read(const cIniFile& file) {
    constexpr MachineGunWeaponSettings defaults;
    return {
        .cooldownTime = file.getPositiveFloat("MachineGun", "CooldownTime", defaults.cooldownTime),
        .damage = file.getNonNegativeFloat("MachineGun", "Damage", defaults.damage),
        .speed = file.getPositiveFloat("MachineGun", "Speed", defaults.speed),
        .price =
            file.getIntWithin("Price", "MachineGun", defaults.price, 0, cIniFile::kLargestPrice),
    };
}

void cMachineGunWeapon::loadSettings(const cIniFile& file) {
    settings = MachineGunWeaponSettings::read(file);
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
    const Launch launch = launchFromGun(settings.speed);
    while (cooldown < 0.0f && loaded > 0) {
        world->append(new cMachineGunRound(world, tank->player, launch.x, launch.y, launch.vx,
                                           launch.vy, world->currentTime() + cooldown,
                                           settings.damage));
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
