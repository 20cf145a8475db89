#include "entities/mirv.h"

#include <algorithm>

#include "entities/ballistics.h"
#include "entities/flightstep.h"
#include "entities/shell.h"
#include "entities/shellmark.h"
#include "entities/trail.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/inifile.h"
#include "players/player.h"

namespace {

constexpr int kMostFragments = 1000;

}  // namespace

MirvSettings cMirv::settings;

// The vertical speed vy - 10 t is 0 at t = vy / 10: the apex. A MIRV fired
// level or downwards has its apex at or before the launch.
cMirv::cMirv(cWorld* world, cPlayer* owner, float x, float y, float vx, float vy, float launchTime,
             float blastSize, float damage)
    : cEntity(world),
      owner(owner),
      startX(x),
      startY(y),
      vx(vx),
      vy(vy),
      launchTime(launchTime),
      blastSize(blastSize),
      damage(damage) {
    this->x = x;
    this->y = y;
    trail = new cTrail(world, x, y);
    world->append(trail);
    splitTime = launchTime + vy / kProjectileGravity;
}

// Each fragment is a shell with a trail of its own, all launched in one
// frame; a thousand is far more than the sky can show apart.
MirvSettings MirvSettings::read(const cIniFile& file) {
    constexpr MirvSettings defaults;
    return {
        .fragments = file.getIntWithin("Mirv", "Fragments", defaults.fragments, 0, kMostFragments),
        .spread = file.getNonNegativeFloat("Mirv", "Spread", defaults.spread),
    };
}

void cMirv::loadSettings(const cIniFile& file) {
    settings = MirvSettings::read(file);
}

// Like a shell, the point comes from the clock alone. The MIRV itself tells
// its owner of no landing: its fragments, being shells, do.
bool cMirv::update(float) {
    if (world->currentTime() > splitTime) {
        split();
        return false;
    }

    const float previousX = x;
    const float previousY = y;
    const FlightPoint now =
        pointOfFlight(startX, startY, vx, vy, world->currentTime() - launchTime);
    x = now.x;
    y = now.y;

    const FlightStep step = stepFlight(*world, previousX, previousY, x, y);
    if (step.contact == FlightStep::Contact::leftField) {
        trail->extendTo(x, y);
        trail->attached = false;
        delete this;
        return false;
    }
    if (step.contact == FlightStep::Contact::ground) {
        trail->extendTo(step.x, step.y);
        trail->attached = false;
        world->explode(step.x, step.y, blastSize, damage, kNoTank, kShellSound, false, owner);
        delete this;
        return false;
    }
    trail->extendTo(x, y);

    if (step.contact == FlightStep::Contact::tank) {
        trail->attached = false;
        world->explode(x, y, blastSize, damage, step.tank, kShellSound, false, owner);
        delete this;
        return false;
    }
    return true;
}

// The fan leaves the apex level, its speeds spread evenly about the MIRV's
// own; each fragment flies from the split time, so in its first update it is
// already as far along as the clock says. The stretch up to the apex is not
// looked at: the fragments start their own search from there.
void cMirv::split() {
    const FlightPoint apex = pointOfFlight(startX, startY, vx, vy, splitTime - launchTime);
    x = apex.x;
    y = apex.y;

    const float middle = static_cast<float>(settings.fragments - 1) / 2.0f;
    for (int i = 0; i < settings.fragments; ++i) {
        const float factor = 1.0f + settings.spread * (static_cast<float>(i) - middle);
        world->append(
            new cShell(world, owner, x, y, vx * factor, 0.0f, splitTime, blastSize, damage, false));
    }
    trail->extendTo(x, y);
    trail->attached = false;
    delete this;
}

void cMirv::draw() {
    drawShellMark(x, y);
}
