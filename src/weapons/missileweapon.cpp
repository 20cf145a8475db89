#include "weapons/missileweapon.h"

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
