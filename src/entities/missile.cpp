#include "entities/missile.h"

float cMissile::fuelSetting = 3.0f;
float cMissile::steerSensitivity = 300.0f;
float cMissile::speed = 9.0f;

cMissile::cMissile(cGameCore* game, cPlayer* owner, float x, float y, float heading,
                   float blastSize, float damage)
    : cEntity(game), owner(owner), heading(heading), blastSize(blastSize), damage(damage) {
    this->x = x;
    this->y = y;
}

cMissile::~cMissile() = default;

void cMissile::loadSettings(const cIniFile&) {}

bool cMissile::update(float) {
    delete this;
    return false;
}

void cMissile::draw() {}
