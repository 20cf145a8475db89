#include "entities/world.h"

#include "battlefield/terrain.h"
#include "entities/blast.h"
#include "entities/soundentity.h"
#include "entities/worldconstants.h"
#include "players/player.h"

void cWorld::explode(float x, float y, float radius, float damage, int hitPlayer, int sound,
                     bool whiteout, cPlayer* owner) {
    currentTerrain()->cutCircle(x, y, radius);
    append(new cBlast(this, x, y, radius, cBlast::kStartAlpha, whiteout));
    append(new cSoundEntity(this, sound, false));
    damageTanks(x, y, radius, damage, hitPlayer, owner);
}

// The players fill the first slots, so the first empty one ends the walk.
int cWorld::tankOnPath(float x1, float y1, float x2, float y2) const {
    for (int i = 0; i < kMaxPlayers && playerAt(i) != nullptr; ++i) {
        if (playerAt(i)->tank.hitBySegment(x1, y1, x2, y2)) {
            return i;
        }
    }
    return kNoTank;
}

// The struck tank takes the full damage; every other one a share that falls
// off with the square of its distance, nothing from the reach R on.
void cWorld::damageTanks(float x, float y, float radius, float damage, int hitPlayer,
                         cPlayer* owner) {
    for (int i = 0; i < kMaxPlayers && playerAt(i) != nullptr; ++i) {
        cTank& tank = playerAt(i)->tank;
        float amount = damage;
        if (i != hitPlayer) {
            float cx = 0.0f;
            float cy = 0.0f;
            const float reach = radius + tank.bodyCentre(cx, cy);
            const float squared = (cx - x) * (cx - x) + (cy - y) * (cy - y);
            if (squared >= reach * reach) {
                continue;
            }
            amount = damage * (1.0f - squared / (reach * reach));
        }
        if (tank.takeDamage(amount) && owner != nullptr) {
            owner->recordKill(playerAt(i));
        }
    }
}
