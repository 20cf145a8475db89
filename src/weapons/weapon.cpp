#include "weapons/weapon.h"

// --- to be built ---
void cWeapon::drawWeaponIcon(float, int) const {}

void cWeapon::coolDown(float dt) {
    if (cooldown > 0.0f) {
        cooldown -= dt;
    }
}

void cWeapon::fireShell(float, float, bool) {}
