#include "entities/shell.h"

#include "entities/ballistics.h"
#include "entities/flightstep.h"
#include "entities/shellmark.h"
#include "entities/trail.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "players/player.h"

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

    // Off the side the shell makes no blast, but its owner still learns where
    // it went. Nothing limits the height: a shell may climb out of sight and
    // come back.
    const FlightStep step = stepFlight(*world, previousX, previousY, x, y);
    if (step.contact == FlightStep::Contact::leftField) {
        trail->extendTo(x, y);
        trail->attached = false;
        finish(x, y, kNoTank);
        return false;
    }
    if (step.contact == FlightStep::Contact::ground) {
        trail->extendTo(step.x, step.y);
        explodeAt(step.x, step.y, kNoTank);
        return false;
    }
    trail->extendTo(x, y);

    // A struck tank takes the blast at the shell's new point, not where the
    // path first crossed its outline.
    if (step.contact == FlightStep::Contact::tank) {
        explodeAt(x, y, step.tank);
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
    drawShellMark(x, y);
}
