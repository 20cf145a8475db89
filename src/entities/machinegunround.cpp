#include "entities/machinegunround.h"

cMachineGunRound::cMachineGunRound(cGameCore* game, cPlayer* owner, float x, float y, float vx,
                                   float vy, float launchTime, float damage)
    : cEntity(game),
      owner(owner),
      startX(x),
      startY(y),
      vx(vx),
      vy(vy),
      launchTime(launchTime),
      damage(damage) {}

bool cMachineGunRound::update(float) {
    delete this;
    return false;
}

void cMachineGunRound::draw() {}
