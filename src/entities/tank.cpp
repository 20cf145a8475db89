// The tank's movement and its round: driving, sliding, falling, jump jets,
// aiming, firing and changing weapons, damage, and the start and end of each
// round. Its drawing is in tankdrawing.cpp, its outline in tankoutline.cpp.
#include "entities/tank.h"

#include <cmath>
#include <tuple>

#include "battlefield/terrain.h"
#include "entities/smoke.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/angles.h"
#include "platform/assetslots.h"
#include "platform/audio.h"
#include "platform/inifile.h"
#include "platform/inputlayouts.h"
#include "players/player.h"
#include "weapons/machinegunweapon.h"
#include "weapons/mirvweapon.h"
#include "weapons/missileweapon.h"
#include "weapons/nukeweapon.h"
#include "weapons/shellweapon.h"

namespace {

constexpr float kDropHeight = 100.0f;      // a placed tank falls from far above the field
constexpr float kWidestGunAngle = 180.0f;  // degrees either side of straight up
constexpr float kLargestTankSize = kFieldHalfWidth;

constexpr float kSteerRate = 90.0f;   // degrees per second, in the air
constexpr float kSteerLimit = 15.0f;  // degrees the jets may tip the tank either way
constexpr float kSteepSlope = 30.0f;  // degrees beyond which a standing tank slides
// A standing tank slides down the slope at a 65th of its driving speed per degree of tilt.
constexpr float kSlidePerDegree = 0.015384615f;
// A drop no deeper than this is followed at once; a deeper one is a fall.
constexpr float kHangTolerance = 0.05f;
// The ground turns a standing tank in steps of a 60th of a second, however
// long the frames: each step tips it by 75 degrees per unit of the probes'
// difference, heeding at most 0.1 of it (7.5 degrees a step, 450 a second),
// so a tank settles on a slope in the same time at any frame rate.
constexpr float kMostTurn = 0.1f;      // the probes' difference heeded in one step
constexpr float kTiltPerTurn = 75.0f;  // degrees of tilt per unit of that difference
constexpr float kTurnStepsPerSecond = 60.0f;
// A frame longer than this many steps (a stall) turns the tank no further.
constexpr float kMostTurnSteps = 12.0f;
// A step falls due a hair early, so that frames of exactly a step's length
// take one step each whatever their rounding.
constexpr float kTurnStepSlack = 0.01f;
constexpr float kSwitchDelay = 0.2f;  // seconds between weapon changes

constexpr float kExhaustSpeed = 2.0f;  // along the tank's down direction
constexpr float kExhaustFadeRate = 2.5f;
constexpr float kExhaustInterval = 0.05f;

constexpr float kWreckSmokeRise = 0.5f;
constexpr float kWreckSmokeSpin = 0.1f;
constexpr float kWreckSmokeGrowth = 0.3f;
constexpr float kGroundSmokeHeight = 0.2f;
constexpr float kGroundSmokeFadeRate = 0.15f;
constexpr float kAirSmokeFadeRate = 0.3f;

float holdWithin(float value, float lowest, float highest) {
    return std::fmin(std::fmax(value, lowest), highest);
}

// How far a point lies below the surface: negative when it hangs above it.
float depthBelowGround(const cTerrain& terrain, float px, float py) {
    return terrain.surfaceBelow(px, py) - py;
}

struct GroundContact {
    float lift = 0.0f;  // how far the tank must rise to stand on the ground
    float turn = 0.0f;  // how much the probes disagree, to tip the tank by
};

// The tank stands on the probe that lies deepest; the turn comes from the
// probes that say most about the slope under it.
GroundContact contactFromProbes(float dL, float dM, float dR) {
    if (dM > dL && dM > dR) {
        return {dM, dL > dR ? dL - dM : dM - dR};
    }
    if (dR > dL) {
        return {dR, 2.0f * (dR - dM) >= dR - dL ? dL - dR : dM - dR};
    }
    return {dL, 2.0f * (dL - dM) >= dL - dR ? dL - dR : dM - dR};
}

// The probes at a tank's two corners and its middle, for a tank of this size
// standing at (x, y) with a tilt whose cosine and sine are c and s.
GroundContact contactAt(const cTerrain& terrain, float x, float y, float size, float c, float s) {
    const float half = size / 2.0f;
    return contactFromProbes(depthBelowGround(terrain, x - half * c, y - half * s),
                             depthBelowGround(terrain, x, y),
                             depthBelowGround(terrain, x + half * c, y + half * s));
}

// A jetting tank is caught only by ground above its deepest probe, so the
// jets can lift it off.
bool standsOn(const GroundContact& contact, bool jetsFired) {
    return contact.lift >= -kHangTolerance && !(jetsFired && contact.lift <= 0.0f);
}

}  // namespace

cTank::cTank(cWorld* world, cPlayer* player, int playerIndex)
    : cEntity(world), playerIndex(playerIndex), player(player) {
    readSettings(world->settingsFile());
    weapons[kShellSlot] = std::make_unique<cShellWeapon>(world, this);
    weapons[kMachineGunSlot] = std::make_unique<cMachineGunWeapon>(world, this);
    weapons[kMirvSlot] = std::make_unique<cMirvWeapon>(world, this);
    weapons[kMissileSlot] = std::make_unique<cMissileWeapon>(world, this);
    weapons[kNukeSlot] = std::make_unique<cNukeWeapon>(world, this);
}

cTank::~cTank() {
    stopJetSound();
}

// The gun may point anywhere from straight up to straight down; a tank is
// at most half the field wide. A power of 0 drops the shell at the muzzle.
void cTank::readSettings(const cIniFile& settings) {
    maxGunAngle = settings.getFloatWithin("Tank", "MaxGunAngle", 75.0f, 0.0f, kWidestGunAngle);
    maxGunAngleChangeSpeed = settings.getPositiveFloat("Tank", "MaxGunAngleChangeSpeed", 75.0f);
    gunAngleChangeAcceleration =
        settings.getPositiveFloat("Tank", "GunAngleChangeAcceleration", 60.0f);
    // A lowest power above the highest would leave the gun no power to hold.
    std::tie(gunPowerMin, gunPowerMax) = settings.getOrderedFloats(
        "Tank", {"GunPowerMin", 1.0f, 0.0f, cIniFile::kLargestAmount},
        {"GunPowerMax", 20.0f, cIniFile::kLeastPositive, cIniFile::kLargestAmount});
    gunPowerMaxChangeSpeed = settings.getPositiveFloat("Tank", "GunPowerMaxChangeSpeed", 50.0f);
    gunPowerChangeAcceleration =
        settings.getPositiveFloat("Tank", "GunPowerChangeAcceleration", 20.0f);
    moveSpeed = settings.getPositiveFloat("Tank", "MoveSpeed", 0.2f);
    size =
        settings.getFloatWithin("Tank", "Size", 0.25f, cIniFile::kLeastPositive, kLargestTankSize);
    gravity = settings.getPositiveFloat("Tank", "Gravity", 5.0f);
    boost = settings.getPositiveFloat("Tank", "Boost", 7.0f);
    groundSmokeReleaseTime = settings.getPositiveFloat("Tank", "GroundSmokeReleaseTime", 1.0f);
    airSmokeReleaseTime = settings.getPositiveFloat("Tank", "AirSmokeReleaseTime", 0.05f);
    fuelUsageRate = settings.getPositiveFloat("Tank", "FuelUsageRate", 0.2f);
}

void cTank::newRound() {
    destroyed = false;
    gunAngle = 0.0f;
    gunAngleSpeed = 0.0f;
    gunPower = kStartPower;
    gunPowerSpeed = 0.0f;
    tilt = 0.0f;
    vx = 0.0f;
    vy = 0.0f;
    onGround = false;
    turnTimeOwed = 0.0f;
    health = maxHealth;
    smokeTimer = 0.0f;
    fuel = std::fmin(fuelOwned, kFullTank);
    weaponIndex = kShellSlot;
    for (std::unique_ptr<cWeapon>& weapon : weapons) {
        weapon->newRound();
    }
    weapons[kShellSlot]->select();
    fireHeld = false;
    switchDelay = 0.0f;
}

bool cTank::endRound() {
    releaseTrigger();
    stopJetSound();
    return true;
}

void cTank::releaseTrigger() {
    if (fireHeld) {
        currentWeapon().setTrigger(false);
        fireHeld = false;
    }
}

void cTank::stopJetSound() {
    if (jetSound != 0) {
        world->sounds().stopSound(jetSound);
        jetSound = 0;
    }
    jetSoundOn = false;
}

// The weapon given up is deselected, so nothing it started (the machine
// gun's rattle) goes on.
void cTank::fallBackToShellWeapon() {
    currentWeapon().deselect();
    weaponIndex = kShellSlot;
    weapons[kShellSlot]->select();
}

void cTank::placeAt(float atX) {
    x = atX;
    y = world->currentTerrain()->surfaceBelow(atX, kDropHeight);
}

bool cTank::takeDamage(float amount) {
    health -= amount;
    if (health >= 0.0f || destroyed) {
        return false;
    }
    health = 0.0f;
    destroyed = true;
    world->tankDestroyed();
    // The wreck smokes at once.
    smokeTimer = -0.5f;
    releaseTrigger();
    return true;
}

void cTank::launchVelocity(float& lvx, float& lvy) const {
    launchVelocity(gunPower, lvx, lvy);
}

void cTank::launchVelocity(float speed, float& lvx, float& lvy) const {
    const float a = radians(gunAngle);
    lvx = vx - speed * std::sin(a);
    lvy = vy + speed * std::cos(a);
}

bool cTank::weaponReady() const {
    return currentWeapon().ready();
}

bool cTank::controlDown(int control) const {
    return player->isControlDown(control);
}

bool cTank::update(float dt) {
    // The ground probes use the tilt the frame started with.
    const float theta = radians(tilt);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    player->think();
    const bool countdown = world->isGettingReady();
    const bool fireDown = controlDown(kFire);
    const bool jump = !countdown && controlDown(kJumpJets);
    const bool jetsFired = move(dt, jump, c, s);
    if (destroyed) {
        releaseWreckSmoke(dt);
    } else if (!countdown) {
        aim(dt);
        fire(fireDown);
        changeWeapon(dt);
    }
    // A press is told from a hold by the frame before, whatever the tank could do in it.
    fireWasDown = fireDown;
    keepOnField();
    touchGround(c, s, jetsFired, dt);
    currentWeapon().update(dt);
    return true;
}

bool cTank::move(float dt, bool jump, float c, float s) {
    const bool countdown = world->isGettingReady();
    const bool left = !countdown && controlDown(kTankLeft);
    const bool right = !countdown && controlDown(kTankRight);
    const bool jetsFire = jump && !destroyed && fuel > 0.0f;
    if (jetsFire) {
        fireJets(dt, c, s, left, right);
    } else {
        stopJetSound();
    }
    if (onGround) {
        driveOnGround(dt, c, s, left, right);
    } else {
        fall(dt);
    }
    return jetsFire;
}

void cTank::fireJets(float dt, float c, float s, bool left, bool right) {
    burnFuel(dt);
    releaseExhaust(dt, c, s);
    vy += c * boost * dt;
    vx -= s * boost * dt;
    steerInAir(dt, left, right);
    startJetSound();
}

// A frame burns no more than is left, so bought fuel is never lost to a
// balance below nothing.
void cTank::burnFuel(float dt) {
    const float burnt = std::fmin(dt * fuelUsageRate, fuel);
    fuel -= burnt;
    fuelOwned = std::fmax(fuelOwned - burnt, 0.0f);
}

// The exhaust leaves along the tank's down direction, carried by its own flight.
void cTank::releaseExhaust(float dt, float c, float s) {
    if (smokeTimer >= 0.0f) {
        smokeTimer -= dt;
        return;
    }
    world->append(new cSmoke(world, x, y, vx + kExhaustSpeed * s, vy - kExhaustSpeed * c,
                             kTextureExhaust, 0.0f, 0.0f, kExhaustFadeRate));
    smokeTimer += kExhaustInterval;
}

// At the steering limit the tank alternates between a steering and a levelling step.
void cTank::steerInAir(float dt, bool left, bool right) {
    const float step = kSteerRate * dt;
    if (left && !right && tilt < kSteerLimit) {
        tilt += step;
    } else if (right && !left && tilt > -kSteerLimit) {
        tilt -= step;
    } else if (tilt < 0.0f) {
        tilt = std::fmin(tilt + step, 0.0f);
    } else {
        tilt = std::fmax(tilt - step, 0.0f);
    }
}

void cTank::startJetSound() {
    if (!jetSoundOn) {
        world->sounds().startSound(jetSound, kSoundJumpJets, true);
        jetSoundOn = true;
    }
}

// On the ground the tank moves along its own base; the stored velocity plays
// no part, so a tank that drives off a ledge falls straight down.
void cTank::driveOnGround(float dt, float c, float s, bool left, bool right) {
    const bool drives = !destroyed && left != right;
    float speed = 0.0f;
    if (drives) {
        speed = left ? -moveSpeed : moveSpeed;
    }
    if (drives || std::fabs(tilt) > kSteepSlope) {
        speed -= tilt * moveSpeed * kSlidePerDegree;
    }
    x += speed * c * dt;
    y += speed * s * dt;
}

void cTank::fall(float dt) {
    vy -= gravity * dt;
    x += vx * dt;
    y += vy * dt;
}

// At a wall a jetting tank slides up or down along it.
void cTank::keepOnField() {
    if (x < -kFieldHalfWidth) {
        x = -kFieldHalfWidth;
        vx = 0.0f;
    }
    if (x > kFieldHalfWidth) {
        x = kFieldHalfWidth;
        vx = 0.0f;
    }
}

void cTank::touchGround(float c, float s, bool jetsFired, float dt) {
    GroundContact contact = contactAt(*world->currentTerrain(), x, y, size, c, s);
    if (!standsOn(contact, jetsFired)) {
        onGround = false;
        // A tank that lands takes its first turning step as it touches down.
        turnTimeOwed = 0.0f;
        return;
    }
    vx = 0.0f;
    vy = 0.0f;
    onGround = true;
    // A buried tank comes up to the surface at once, but turns only a little a step.
    y += contact.lift;
    const int steps = dueTurnSteps(dt);
    for (int step = 0; step < steps; ++step) {
        if (step > 0) {
            // A later step of the same frame turns from where the one before
            // left the tank, as it would in a frame of its own.
            const float theta = radians(tilt);
            contact =
                contactAt(*world->currentTerrain(), x, y, size, std::cos(theta), std::sin(theta));
            if (!standsOn(contact, jetsFired)) {
                return;
            }
            y += contact.lift;
        }
        tilt -= holdWithin(contact.turn, -kMostTurn, kMostTurn) * kTiltPerTurn;
    }
}

int cTank::dueTurnSteps(float dt) {
    turnTimeOwed += dt;
    const float due = std::floor(turnTimeOwed * kTurnStepsPerSecond + kTurnStepSlack);
    if (!(due < kMostTurnSteps)) {
        // A stall is not made up for.
        turnTimeOwed = 0.0f;
        return static_cast<int>(kMostTurnSteps);
    }
    if (due <= 0.0f) {
        return 0;
    }
    turnTimeOwed -= due / kTurnStepsPerSecond;
    return static_cast<int>(due);
}

// Both turning controls at once stop the gun; both power controls raise the power.
void cTank::aim(float dt) {
    const bool turnLeft = controlDown(kGunLeft);
    const bool turnRight = controlDown(kGunRight);
    if (turnLeft && !turnRight) {
        gunAngleSpeed =
            std::fmin(gunAngleSpeed + dt * gunAngleChangeAcceleration, maxGunAngleChangeSpeed);
    } else if (turnRight && !turnLeft) {
        gunAngleSpeed =
            std::fmax(gunAngleSpeed - dt * gunAngleChangeAcceleration, -maxGunAngleChangeSpeed);
    } else {
        gunAngleSpeed = 0.0f;
    }
    gunAngle = holdWithin(gunAngle + dt * gunAngleSpeed, -maxGunAngle, maxGunAngle);

    if (controlDown(kGunUp)) {
        gunPowerSpeed =
            std::fmin(gunPowerSpeed + dt * gunPowerChangeAcceleration, gunPowerMaxChangeSpeed);
    } else if (controlDown(kGunDown)) {
        gunPowerSpeed =
            std::fmax(gunPowerSpeed - dt * gunPowerChangeAcceleration, -gunPowerMaxChangeSpeed);
    } else {
        gunPowerSpeed = 0.0f;
    }
    gunPower = holdWithin(gunPower + dt * gunPowerSpeed, gunPowerMin, gunPowerMax);
}

// Only a new press pulls the trigger: holding fire through a weapon change
// does not fire the new weapon until fire is let go and pressed again.
void cTank::fire(bool fireDown) {
    const bool pressed = fireDown && !fireWasDown;
    if (pressed && !fireHeld) {
        if (currentWeapon().setTrigger(true)) {
            fireHeld = true;
        } else {
            fallBackToShellWeapon();
        }
    } else if (!fireDown && fireHeld) {
        if (!currentWeapon().setTrigger(false)) {
            fallBackToShellWeapon();
        }
        fireHeld = false;
    }
}

// Holding a change control steps one weapon every 0.2 s, skipping those that
// cannot be used; the shell weapon always can, so the search ends there.
void cTank::changeWeapon(float dt) {
    if (switchDelay > 0.0f) {
        switchDelay -= dt;
        return;
    }
    const bool up = controlDown(kWeaponUp);
    const bool down = controlDown(kWeaponDown);
    if (up == down) {
        return;
    }
    currentWeapon().deselect();
    // The old weapon is let go without a release: it has just been deselected.
    fireHeld = false;
    const int step = up ? 1 : kWeaponSlots - 1;
    for (int tries = 0; tries < kWeaponSlots; ++tries) {
        weaponIndex = (weaponIndex + step) % kWeaponSlots;
        if (weapons[weaponIndex]->select()) {
            break;
        }
    }
    switchDelay = kSwitchDelay;
}

// A wreck on the ground smokes now and then; one in the air trails thick smoke.
void cTank::releaseWreckSmoke(float dt) {
    if (smokeTimer >= 0.0f) {
        smokeTimer -= dt;
        return;
    }
    const float puffY = onGround ? y + kGroundSmokeHeight : y;
    const float fadeRate = onGround ? kGroundSmokeFadeRate : kAirSmokeFadeRate;
    world->append(new cSmoke(world, x, puffY, 0.0f, kWreckSmokeRise, kTextureSmoke, kWreckSmokeSpin,
                             kWreckSmokeGrowth, fadeRate));
    smokeTimer += onGround ? groundSmokeReleaseTime : airSmokeReleaseTime;
}
