#include "entities/mirv.h"

int cMirv::fragments = 5;
float cMirv::spread = 0.2f;

cMirv::cMirv(cGameCore* game, cPlayer* owner, float x, float y, float vx, float vy,
             float launchTime, float blastSize, float damage)
    : cEntity(game),
      owner(owner),
      startX(x),
      startY(y),
      vx(vx),
      vy(vy),
      launchTime(launchTime),
      blastSize(blastSize),
      damage(damage) {}

void cMirv::loadSettings(const cIniFile&) {}

bool cMirv::update(float) {
    delete this;
    return false;
}

void cMirv::draw() {}
