#include "weapons/nukeweapon.h"

#include <algorithm>

#include "platform/inifile.h"

namespace {

constexpr float kDefaultBlastSize = 3.0f;
constexpr float kDefaultCooldownTime = 10.0f;
constexpr float kDefaultDamage = 90.0f;
constexpr int kDefaultPrice = 50;

}  // namespace

float cNukeWeapon::blastSize = kDefaultBlastSize;
float cNukeWeapon::settingCooldownTime = kDefaultCooldownTime;
float cNukeWeapon::damage = kDefaultDamage;
int cNukeWeapon::settingPrice = kDefaultPrice;

cNukeWeapon::cNukeWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settingCooldownTime;
    price = settingPrice;
}

// Negative damage would heal and a negative price would pay the buyer; such
// values take the default, as do a negative blast size and cooldown.
void cNukeWeapon::loadSettings(const cIniFile& settings) {
    blastSize = settings.getNonNegativeFloat("Nuke", "BlastSize", kDefaultBlastSize);
    settingCooldownTime =
        settings.getNonNegativeFloat("Nuke", "CooldownTime", kDefaultCooldownTime);
    damage = settings.getNonNegativeFloat("Nuke", "Damage", kDefaultDamage);
    settingPrice =
        settings.getIntWithin("Price", "Nukes", kDefaultPrice, 0, cIniFile::kLargestPrice);
}

// A press during the cooldown is forgotten, not kept for later. Only a nuke
// that is owned can be fired; the answer tells the tank whether any are left.
bool cNukeWeapon::setTrigger(bool pressed) {
    if (pressed && ready() && ammo > 0) {
        cooldown = cooldownTime;
        fireShell(blastSize, damage, true);
        ammo -= 1;
    }
    return ammo > 0;
}

void cNukeWeapon::update(float dt) {
    coolDown(dt);
}

bool cNukeWeapon::select() {
    if (ammo <= 0) {
        return false;
    }
    cooldown = cooldownTime;
    return true;
}

void cNukeWeapon::draw(float x) {
    drawWeaponIcon(x, kNukeIcon);
}
