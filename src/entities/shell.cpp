#include "entities/shell.h"

#include "core/gamecore.h"
#include "entities/trail.h"

cShell::cShell(cGameCore* game, cPlayer* owner, float x, float y, float vx, float vy,
               float launchTime, float blastSize, float damage, bool isNuke)
    : cEntity(game),
      owner(owner),
      startX(x),
      startY(y),
      vx(vx),
      vy(vy),
      launchTime(launchTime),
      blastSize(blastSize),
      damage(damage),
      isNuke(isNuke) {
    this->x = x;
    this->y = y;
    trail = new cTrail(game, x, y);
    game->entities.push_back(trail);
}

// --- to be built ---
bool cShell::update(float) {
    trail->attached = false;
    delete this;
    return false;
}

void cShell::draw() {}
