#include "weapons/mirvweapon.h"

#include <algorithm>

#include "entities/mirv.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "entities/world.h"
#include "weapons/launchersettings.h"

MirvWeaponSettings cMirvWeapon::settings;

cMirvWeapon::cMirvWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settings.cooldownTime;
    price = settings.price;
}

MirvWeaponSettings MirvWeaponSettings::read(const cIniFile& file) {
    return readLauncherSettings<MirvWeaponSettings>(file, "Mirv", "Mirvs");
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
