#include "weapons/nukeweapon.h"

#include <algorithm>

#include "platform/inifile.h"

NukeWeaponSettings cNukeWeapon::settings;

cNukeWeapon::cNukeWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settings.cooldownTime;
    price = settings.price;
}

// Negative damage would heal and a negative price would pay the buyer; such
// values take the default, as do a negative blast size and cooldown.
NukeWeaponSettings NukeWeaponSettings::read(const cIniFile& file) {
    constexpr NukeWeaponSettings defaults;
    return {
        .blastSize = file.getNonNegativeFloat("Nuke", "BlastSize", defaults.blastSize),
        .cooldownTime = file.getNonNegativeFloat("Nuke", "CooldownTime", defaults.cooldownTime),
        .damage = file.getNonNegativeFloat("Nuke", "Damage", defaults.damage),
        .price = file.getIntWithin("Price", "Nukes", defaults.price, 0, cIniFile::kLargestPrice),
    };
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
