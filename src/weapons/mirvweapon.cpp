#include "weapons/mirvweapon.h"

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
