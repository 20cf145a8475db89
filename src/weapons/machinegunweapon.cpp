#include "weapons/machinegunweapon.h"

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
