#include "weapons/missileweapon.h"

float cMissileWeapon::blastSize = 0.3f;
float cMissileWeapon::settingCooldownTime = 5.0f;
float cMissileWeapon::damage = 40.0f;
int cMissileWeapon::settingPrice = 50;

cMissileWeapon::cMissileWeapon(cGameCore* game, cTank* tank) : cWeapon(game, tank) {}

void cMissileWeapon::loadSettings(const cIniFile&) {}

bool cMissileWeapon::setTrigger(bool) {
    return false;
}

void cMissileWeapon::update(float dt) {
    coolDown(dt);
}

bool cMissileWeapon::select() {
    return false;
}

void cMissileWeapon::draw(float x) {
    drawWeaponIcon(x, kMissileIcon);
}

void cMissileWeapon::newRound() {}
