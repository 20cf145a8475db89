#include "weapons/machinegunweapon.h"

float cMachineGunWeapon::settingCooldownTime = 0.1f;
float cMachineGunWeapon::damage = 2.0f;
float cMachineGunWeapon::speed = 25.0f;
int cMachineGunWeapon::settingPrice = 50;

cMachineGunWeapon::cMachineGunWeapon(cGameCore* game, cTank* tank) : cWeapon(game, tank) {}

cMachineGunWeapon::~cMachineGunWeapon() = default;

void cMachineGunWeapon::loadSettings(const cIniFile&) {}

bool cMachineGunWeapon::setTrigger(bool) {
    return false;
}

void cMachineGunWeapon::update(float dt) {
    coolDown(dt);
}

bool cMachineGunWeapon::select() {
    return false;
}

void cMachineGunWeapon::draw(float x) {
    drawWeaponIcon(x, kMachineGunIcon);
}

void cMachineGunWeapon::newRound() {}

void cMachineGunWeapon::deselect() {}
