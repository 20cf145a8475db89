#include "weapons/shellweapon.h"

#include <algorithm>

#include "entities/tank.h"
#include "platform/inifile.h"
#include "players/player.h"

ShellWeaponSettings cShellWeapon::settings;

cShellWeapon::cShellWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settings.cooldownTime;
}

// Negative damage would heal the tanks it reaches and a negative blast cut
// nothing; such values take the default, as does a negative cooldown.
ShellWeaponSettings ShellWeaponSettings::read(const cIniFile& file) {
    constexpr ShellWeaponSettings defaults;
    return {
        .blastSize = file.getNonNegativeFloat("Shell", "BlastSize", defaults.blastSize),
        .cooldownTime = file.getNonNegativeFloat("Shell", "CooldownTime", defaults.cooldownTime),
        .damage = file.getNonNegativeFloat("Shell", "Damage", defaults.damage),
    };
}

void cShellWeapon::loadSettings(const cIniFile& file) {
    settings = ShellWeaponSettings::read(file);
}

// A press during the cooldown is forgotten, not kept for later.
bool cShellWeapon::setTrigger(bool pressed) {
    if (pressed && ready()) {
        cooldown = cooldownTime;
        fireShell(settings.blastSize, settings.damage, false);
        tank->player->shotFired();
    }
    return true;
}

void cShellWeapon::update(float dt) {
    coolDown(dt);
}

bool cShellWeapon::select() {
    cooldown = cooldownTime;
    return true;
}

void cShellWeapon::draw(float x) {
    drawWeaponIcon(x, kShellIcon);
}
