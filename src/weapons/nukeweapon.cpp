#include "weapons/nukeweapon.h"

#include "core/inifile.h"

// --- to be built ---
float cNukeWeapon::blastSize = 0.0f;
float cNukeWeapon::settingCooldownTime = 0.0f;
float cNukeWeapon::damage = 0.0f;

cNukeWeapon::cNukeWeapon(cGameCore* game, cTank* tank) : cWeapon(game, tank) {
    cooldownTime = settingCooldownTime;
}

void cNukeWeapon::loadSettings(const cIniFile&) {}

bool cNukeWeapon::setTrigger(bool) {
    return true;
}

void cNukeWeapon::update(float dt) {
    coolDown(dt);
}

bool cNukeWeapon::select() {
    cooldown = cooldownTime;
    return true;
}

void cNukeWeapon::draw(float) {}
int cNukeWeapon::settingPrice = 0;
