#include "entities/mirv.h"

#include <GL/gl.h>

#include <algorithm>

#include "battlefield/terrain.h"
#include "entities/ballistics.h"
#include "entities/shell.h"
#include "entities/trail.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/inifile.h"
#include "players/player.h"

namespace {

constexpr int kMostFragments = 1000;
constexpr float kNoseHeight = 0.018f;  // the same mark as a shell's
constexpr float kHalfBase = 0.03f;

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

    const float halfWidth = world->currentTerrain()->width;
    if (x >= halfWidth || x <= -halfWidth) {
        trail->extendTo(x, y);
        trail->attached = false;
        delete this;
        return false;
    }

    float hitX = x;
    float hitY = y;
    if (world->currentTerrain()->lineHit(previousX, previousY, x, y, &hitX, &hitY)) {
        trail->extendTo(hitX, hitY);
        trail->attached = false;
        world->explode(hitX, hitY, blastSize, damage, kNoTank, kShellSound, false, owner);
        delete this;
        return false;
    }
    trail->extendTo(x, y);

    const int struck = world->tankOnPath(previousX, previousY, x, y);
    if (struck != kNoTank) {
        trail->attached = false;
        world->explode(x, y, blastSize, damage, struck, kShellSound, false, owner);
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
    glLoadIdentity();
    glTranslatef(x, y, kProjectileDepth);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(0.0f, kNoseHeight, 0.0f);
    glVertex3f(kHalfBase, -kNoseHeight, 0.0f);
    glVertex3f(-kHalfBase, -kNoseHeight, 0.0f);
    glEnd();
}
