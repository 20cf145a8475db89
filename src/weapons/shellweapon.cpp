#include "weapons/shellweapon.h"

#include <algorithm>

#include "entities/tank.h"
#include "platform/inifile.h"
#include "players/player.h"

namespace {

constexpr float kDefaultBlastSize = 0.3f;
constexpr float kDefaultCooldownTime = 5.0f;
constexpr float kDefaultDamage = 40.0f;

}  // namespace

float cShellWeapon::blastSize = kDefaultBlastSize;
float cShellWeapon::settingCooldownTime = kDefaultCooldownTime;
float cShellWeapon::damage = kDefaultDamage;

cShellWeapon::cShellWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settingCooldownTime;
}

// Negative damage would heal the tanks it reaches and a negative blast cut
// nothing; such values take the default, as does a negative cooldown.
void cShellWeapon::loadSettings(const cIniFile& settings) {
    blastSize = settings.getNonNegativeFloat("Shell", "BlastSize", kDefaultBlastSize);
    settingCooldownTime =
        settings.getNonNegativeFloat("Shell", "CooldownTime", kDefaultCooldownTime);
    damage = settings.getNonNegativeFloat("Shell", "Damage", kDefaultDamage);
}

// A press during the cooldown is forgotten, not kept for later.
bool cShellWeapon::setTrigger(bool pressed) {
    if (pressed && ready()) {
        cooldown = cooldownTime;
        fireShell(blastSize, damage, false);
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
