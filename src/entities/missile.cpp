#include "entities/missile.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "entities/ballistics.h"
#include "entities/flightstep.h"
#include "entities/trail.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/angles.h"
#include "platform/audio.h"
#include "platform/inifile.h"
#include "platform/inputlayouts.h"
#include "players/player.h"

namespace {

constexpr float kStraighteningFactor = 3.0f;  // the turn dies away three times as fast

// The missile's outline in its own frame, nose along +y: the nose, the body
// and the two fins, as triangles.
constexpr float kHalfWidth = 0.08f;
constexpr float kNoseTip = 0.08f;
constexpr float kTail = -0.16f;
constexpr float kFinRoot = -0.08f;
constexpr float kFinSpan = 0.16f;

// A climbing missile is 1 unit per second slower than its speed, a diving one
// 1 faster: the engine works against gravity or with it.
float speedAlong(float headingRadians) {
    return cMissile::settings.speed - std::cos(headingRadians);
}

}  // namespace

MissileSettings cMissile::settings;

cMissile::cMissile(cWorld* world, cPlayer* owner, float x, float y, float heading, float blastSize,
                   float damage)
    : cEntity(world),
      owner(owner),
      heading(heading),
      blastSize(blastSize),
      damage(damage),
      fuel(settings.fuel) {
    this->x = x;
    this->y = y;
    velocityFromHeading();
    trail = new cTrail(world, x, y);
    world->append(trail);
    world->sounds().startSound(engineSound, kEngineSound, true);
}

cMissile::~cMissile() {
    stopEngine();
}

// Fuel 0 still gives the one powered step of a missile launched dry; fuel
// below 0, a missile that cannot be steered or one that stands still take
// the defaults.
MissileSettings MissileSettings::read(const cIniFile& file) {
    constexpr MissileSettings defaults;
    return {
        .fuel = file.getNonNegativeFloat("Missile", "Fuel", defaults.fuel),
        .steerSensitivity =
            file.getPositiveFloat("Missile", "SteerSensitivity", defaults.steerSensitivity),
        .speed = file.getPositiveFloat("Missile", "Speed", defaults.speed),
    };
}

void cMissile::loadSettings(const cIniFile& file) {
    settings = MissileSettings::read(file);
}

bool cMissile::update(float dt) {
    const float previousX = x;
    const float previousY = y;
    if (powered()) {
        steer(dt);
        const float angle = radians(heading);
        const float along = speedAlong(angle);
        x -= along * std::sin(angle) * dt;
        y += along * std::cos(angle) * dt;
    } else {
        // Burnt out, it falls like a shell from its last powered velocity.
        x = previousX + vx * dt;
        y = previousY + vy * dt;
        vy -= kProjectileGravity * dt;
    }

    // Off the side it just vanishes, with no blast.
    const FlightStep step = stepFlight(*world, previousX, previousY, x, y);
    if (step.contact == FlightStep::Contact::leftField) {
        finish();
        return false;
    }
    if (step.contact == FlightStep::Contact::ground) {
        if (powered()) {
            trail->extendTo(step.x, step.y);
        }
        world->explode(step.x, step.y, blastSize, damage, kNoTank, kDeathSound, false, owner);
        finish();
        return false;
    }

    // The fuel burns before a struck tank is blown up, so a missile that runs
    // dry on the very step it strikes counts as burnt out when it goes.
    if (powered()) {
        trail->extendTo(x, y);
        fuel -= dt;
        if (!powered()) {
            burnOut();
        }
    }

    // The owner's own tank is in the way too: a missile can be steered back
    // into the tank that launched it.
    if (step.contact == FlightStep::Contact::tank) {
        world->explode(x, y, blastSize, damage, step.tank, kDeathSound, false, owner);
        finish();
        return false;
    }
    return true;
}

// The owner steers with the gun controls, even once its own tank is a wreck.
// Both held cancel out like none; letting go straightens the missile out
// without ever turning it the other way.
void cMissile::steer(float dt) {
    const bool left = owner != nullptr && owner->isControlDown(kGunLeft);
    const bool right = owner != nullptr && owner->isControlDown(kGunRight);
    if (left && !right) {
        turnRate = std::min(turnRate + dt * settings.steerSensitivity, kMaxTurnRate);
    } else if (right && !left) {
        turnRate = std::max(turnRate - dt * settings.steerSensitivity, -kMaxTurnRate);
    } else {
        const float straightening = dt * kStraighteningFactor * settings.steerSensitivity;
        turnRate = turnRate > 0.0f ? std::max(0.0f, turnRate - straightening)
                                   : std::min(0.0f, turnRate + straightening);
    }
    heading += turnRate * dt;
}

void cMissile::velocityFromHeading() {
    const float angle = radians(heading);
    const float along = speedAlong(angle);
    vx = -std::sin(angle) * along;
    vy = std::cos(angle) * along;
}

// The fall starts with the velocity of the last powered step; the trail and
// the engine end here.
void cMissile::burnOut() {
    velocityFromHeading();
    trail->attached = false;
    stopEngine();
}

void cMissile::stopEngine() {
    if (engineSound != 0) {
        world->sounds().stopSound(engineSound);
        engineSound = 0;
    }
}

void cMissile::finish() {
    if (powered()) {
        trail->attached = false;
    }
    delete this;
}

// After burn-out it still points where the engine last pushed it, not along its fall.
void cMissile::draw() {
    glLoadIdentity();
    glTranslatef(x, y, kProjectileDepth);
    glRotatef(heading, 0.0f, 0.0f, 1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(-kHalfWidth, 0.0f, 0.0f);
    glVertex3f(0.0f, kNoseTip, 0.0f);
    glVertex3f(kHalfWidth, 0.0f, 0.0f);

    glVertex3f(-kHalfWidth, kTail, 0.0f);
    glVertex3f(-kHalfWidth, 0.0f, 0.0f);
    glVertex3f(kHalfWidth, 0.0f, 0.0f);
    glVertex3f(kHalfWidth, 0.0f, 0.0f);
    glVertex3f(kHalfWidth, kTail, 0.0f);
    glVertex3f(-kHalfWidth, kTail, 0.0f);

    glVertex3f(-kFinSpan, kTail, 0.0f);
    glVertex3f(-kHalfWidth, kFinRoot, 0.0f);
    glVertex3f(-kHalfWidth, kTail, 0.0f);

    glVertex3f(kHalfWidth, kFinRoot, 0.0f);
    glVertex3f(kFinSpan, kTail, 0.0f);
    glVertex3f(kHalfWidth, kTail, 0.0f);
    glEnd();
}
