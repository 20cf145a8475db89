#include "weapons/mirvweapon.h"

float cMirvWeapon::blastSize = 0.3f;
float cMirvWeapon::settingCooldownTime = 6.0f;
float cMirvWeapon::damage = 20.0f;
int cMirvWeapon::settingPrice = 50;

cMirvWeapon::cMirvWeapon(cGameCore* game, cTank* tank) : cWeapon(game, tank) {}

void cMirvWeapon::loadSettings(const cIniFile&) {}

bool cMirvWeapon::setTrigger(bool) {
    return false;
}

void cMirvWeapon::update(float dt) {
    coolDown(dt);
}

bool cMirvWeapon::select() {
    return false;
}

void cMirvWeapon::draw(float x) {
    drawWeaponIcon(x, kMirvIcon);
}
