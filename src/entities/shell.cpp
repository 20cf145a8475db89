#include "entities/shell.h"

#include <GL/gl.h>

#include "battlefield/terrain.h"
#include "entities/ballistics.h"
#include "entities/trail.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "players/player.h"

namespace {

constexpr float kNoseHeight = 0.018f;  // the triangle's tip above the shell's point
constexpr float kHalfBase = 0.03f;

}  // namespace

cShell::cShell(cWorld* world, cPlayer* owner, float x, float y, float vx, float vy,
               float launchTime, float blastSize, float damage, bool isNuke)
    : cEntity(world),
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
    trail = new cTrail(world, x, y);
    world->append(trail);
}

// The point on the parabola comes from the clock alone, so the path is the
// same at any frame rate; a long frame only makes the chord between two
// points longer, and contact is looked for along that chord.
bool cShell::update(float) {
    const float previousX = x;
    const float previousY = y;
    const FlightPoint now =
        pointOfFlight(startX, startY, vx, vy, world->currentTime() - launchTime);
    x = now.x;
    y = now.y;

    // A shell exactly on the edge has left too. Nothing limits the height:
    // a shell may climb out of sight and come back.
    const float halfWidth = world->currentTerrain()->width;
    if (x >= halfWidth || x <= -halfWidth) {
        trail->extendTo(x, y);
        trail->attached = false;
        finish(x, y, kNoTank);
        return false;
    }

    // The ground is asked first: a step that crosses both the ground and a
    // tank blows up on the ground.
    float hitX = x;
    float hitY = y;
    if (world->currentTerrain()->lineHit(previousX, previousY, x, y, &hitX, &hitY)) {
        trail->extendTo(hitX, hitY);
        explodeAt(hitX, hitY, kNoTank);
        return false;
    }
    trail->extendTo(x, y);

    // Every tank is in the way, the shooter's own and the wrecks included.
    const int struck = world->tankOnPath(previousX, previousY, x, y);
    if (struck != kNoTank) {
        explodeAt(x, y, struck);
        return false;
    }
    return true;
}

// Deletes the shell.
void cShell::explodeAt(float atX, float atY, int hitPlayer) {
    trail->attached = false;
    world->explode(atX, atY, blastSize, damage, hitPlayer, isNuke ? kNukeSound : kShellSound,
                   isNuke, owner);
    finish(atX, atY, hitPlayer);
}

// Tells the owner where the shell came down, then deletes it.
void cShell::finish(float atX, float atY, int hitPlayer) {
    if (owner != nullptr) {
        owner->shotLanded(atX, atY, hitPlayer);
    }
    delete this;
}

void cShell::draw() {
    glLoadIdentity();
    glTranslatef(x, y, kProjectileDepth);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(0.0f, kNoseHeight, 0.0f);
    glVertex3f(kHalfBase, -kNoseHeight, 0.0f);
    glVertex3f(-kHalfBase, -kNoseHeight, 0.0f);
    glEnd();
}
