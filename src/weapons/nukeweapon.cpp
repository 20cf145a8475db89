#include "weapons/nukeweapon.h"

#include <algorithm>

#include "weapons/launchersettings.h"

NukeWeaponSettings cNukeWeapon::settings;

cNukeWeapon::cNukeWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settings.cooldownTime;
    price = settings.price;
}

NukeWeaponSettings NukeWeaponSettings::read(const cIniFile& file) {
    return readLauncherSettings<NukeWeaponSettings>(file, "Nuke", "Nukes");
}

void cNukeWeapon::loadSettings(const cIniFile& file) {
    settings = NukeWeaponSettings::read(file);
}

// A press during the cooldown is forgotten, not kept for later. Only a nuke
// that is owned can be fired; the answer tells the tank whether any are left.
bool cNukeWeapon::setTrigger(bool pressed) {
    if (pressed && ready() && ammo > 0) {
        cooldown = cooldownTime;
        fireShell(settings.blastSize, settings.damage, true);
        ammo -= 1;
    }
    return ammo > 0;
}

void cNukeWeapon::update(float dt) {
    coolDown(dt);
}

bool cNukeWeapon::select() {
    if (ammo <= 0) {
        return false;
    }
    cooldown = cooldownTime;
    return true;
}

void cNukeWeapon::draw(float x) {
    drawWeaponIcon(x, kNukeIcon);
}
