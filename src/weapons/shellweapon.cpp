#include "weapons/shellweapon.h"

#include "core/inifile.h"

// --- to be built ---
float cShellWeapon::blastSize = 0.0f;
float cShellWeapon::settingCooldownTime = 0.0f;
float cShellWeapon::damage = 0.0f;

cShellWeapon::cShellWeapon(cGameCore* game, cTank* tank) : cWeapon(game, tank) {
    cooldownTime = settingCooldownTime;
}

void cShellWeapon::loadSettings(const cIniFile&) {}

bool cShellWeapon::setTrigger(bool) {
    return true;
}

void cShellWeapon::update(float dt) {
    coolDown(dt);
}

bool cShellWeapon::select() {
    cooldown = cooldownTime;
    return true;
}

void cShellWeapon::draw(float) {}
