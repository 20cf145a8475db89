#include "weapons/mirvweapon.h"

#include <algorithm>

#include "entities/mirv.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "entities/world.h"
#include "platform/inifile.h"

namespace {

constexpr float kDefaultBlastSize = 0.3f;
constexpr float kDefaultCooldownTime = 6.0f;
constexpr float kDefaultDamage = 20.0f;
constexpr int kDefaultPrice = 50;

}  // namespace

float cMirvWeapon::blastSize = kDefaultBlastSize;
float cMirvWeapon::settingCooldownTime = kDefaultCooldownTime;
float cMirvWeapon::damage = kDefaultDamage;
int cMirvWeapon::settingPrice = kDefaultPrice;

cMirvWeapon::cMirvWeapon(cWorld* world, cTank* tank) : cWeapon(world, tank) {
    cooldownTime = settingCooldownTime;
    price = settingPrice;
}

// Negative damage would heal and a negative price would pay the buyer; such
// values take the default, as do a negative blast size and cooldown.
void cMirvWeapon::loadSettings(const cIniFile& settings) {
    blastSize = settings.getNonNegativeFloat("Mirv", "BlastSize", kDefaultBlastSize);
    settingCooldownTime =
        settings.getNonNegativeFloat("Mirv", "CooldownTime", kDefaultCooldownTime);
    damage = settings.getNonNegativeFloat("Mirv", "Damage", kDefaultDamage);
    settingPrice =
        settings.getIntWithin("Price", "Mirvs", kDefaultPrice, 0, cIniFile::kLargestPrice);
}

// Fired like a shell, with the gun's power and the tank's own motion; a press
// during the cooldown is forgotten. MIRVs are no shells for the owner's count
// of shots.
bool cMirvWeapon::setTrigger(bool pressed) {
    if (pressed && ready() && ammo > 0) {
        cooldown = cooldownTime;
        const Launch launch = launchFromGun(tank->gunPower);
        world->append(new cMirv(world, tank->player, launch.x, launch.y, launch.vx, launch.vy,
                                world->currentTime(), blastSize, damage));
        world->append(new cSoundEntity(world, kFireSound, false));
        ammo -= 1;
    }
    return ammo > 0;
}

void cMirvWeapon::update(float dt) {
    coolDown(dt);
}

bool cMirvWeapon::select() {
    if (ammo <= 0) {
        return false;
    }
    cooldown = cooldownTime;
    return true;
}

void cMirvWeapon::draw(float x) {
    drawWeaponIcon(x, kMirvIcon);
}
