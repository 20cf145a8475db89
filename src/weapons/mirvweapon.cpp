#include "weapons/mirvweapon.h"

#include <algorithm>

#include "entities/mirv.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "entities/world.h"
#include "platform/inifile.h"

MirvWeaponSettings cMirvWeapon::settings;

cMirvWeapon::cMirvWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settings.cooldownTime;
    price = settings.price;
}

// Negative damage would heal and a negative price would pay the buyer; such
// values take the default, as do a negative blast size and cooldown.
MirvWeaponSettings MirvWeaponSettings::read(const cIniFile& file) {
    constexpr MirvWeaponSettings defaults;
    return {
        .blastSize = file.getNonNegativeFloat("Mirv", "BlastSize", defaults.blastSize),
        .cooldownTime = file.getNonNegativeFloat("Mirv", "CooldownTime", defaults.cooldownTime),
        .damage = file.getNonNegativeFloat("Mirv", "Damage", defaults.damage),
        .price = file.getIntWithin("Price", "Mirvs", defaults.price, 0, cIniFile::kLargestPrice),
    };
}

void cMirvWeapon::loadSettings(const cIniFile& file) {
    settings = MirvWeaponSettings::read(file);
}

// Fired like a shell, with the gun's power and the tank's own motion; a press
// during the cooldown is forgotten. MIRVs are no shells for the owner's count
// of shots.
bool cMirvWeapon::setTrigger(bool pressed) {
    if (pressed && ready() && ammo > 0) {
        cooldown = cooldownTime;
        const Launch launch = launchFromGun(tank->gunPower);
        world->append(new cMirv(world, tank->player, launch.x, launch.y, launch.vx, launch.vy,
                                world->currentTime(), settings.blastSize, settings.damage));
        world->append(new cSoundEntity(world, kFireSound, false));
        ammo -= 1;
    }
    return ammo > 0;
}

void cMirvWeapon::update(float dt) {
    coolDown(dt);
}

bool cMirvWeapon::select() {
    if (ammo <= 0) {
        return false;
    }
    cooldown = cooldownTime;
    return true;
}

void cMirvWeapon::draw(float x) {
    drawWeaponIcon(x, kMirvIcon);
}
