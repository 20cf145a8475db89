#include "entities/machinegunround.h"

#include <GL/gl.h>

#include <algorithm>

#include "entities/ballistics.h"
#include "entities/flightstep.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "players/player.h"

namespace {

constexpr float kDepth = 0.0f;

}  // namespace

cMachineGunRound::cMachineGunRound(cWorld* world, cPlayer* owner, float x, float y, float vx,
                                   float vy, float launchTime, float damage)
    : cEntity(world),
      owner(owner),
      startX(x),
      startY(y),
      vx(vx),
      vy(vy),
      launchTime(launchTime),
      damage(damage),
      tailX(x),
      tailY(y) {
    this->x = x;
    this->y = y;
}

// A round that stopped in the last frame has been drawn there once and now
// goes. A round launched before this frame began is already out along its
// path, so its first step covers the whole stretch from the muzzle.
bool cMachineGunRound::update(float) {
    if (spent) {
        delete this;
        return false;
    }
    const float previousX = x;
    const float previousY = y;
    const float t = world->currentTime() - launchTime;
    moveTo(t, x, y);
    // The streak never reaches back behind the muzzle.
    moveTo(std::max(t - kStreakTime, 0.0f), tailX, tailY);

    // The round stops where the step ends, or where it meets the ground:
    // it keeps no mark there.
    const FlightStep step = stepFlight(*world, previousX, previousY, x, y);
    if (step.contact == FlightStep::Contact::leftField) {
        spent = true;
    } else if (step.contact == FlightStep::Contact::ground) {
        x = step.x;
        y = step.y;
        spent = true;
    } else if (step.contact == FlightStep::Contact::tank) {
        strikeTank(step.tank);
    }
    return true;
}

// The point of the parabola t seconds after the launch.
void cMachineGunRound::moveTo(float t, float& atX, float& atY) const {
    const FlightPoint point = pointOfFlight(startX, startY, vx, vy, t);
    atX = point.x;
    atY = point.y;
}

// The one tank struck takes the whole damage and no other takes any; the kill
// goes to the owner only when this very round destroyed the tank.
void cMachineGunRound::strikeTank(int struckPlayer) {
    cPlayer* victim = world->playerAt(struckPlayer);
    world->append(new cSoundEntity(world, kMetalSound, false));
    if (victim->tank.takeDamage(damage) && owner != nullptr) {
        owner->recordKill(victim);
    }
    spent = true;
}

void cMachineGunRound::draw() {
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(tailX, tailY, kDepth);
    glVertex3f(x, y, kDepth);
    glEnd();
}
