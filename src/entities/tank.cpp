#include "entities/tank.h"

#include <GL/gl.h>

#include <cmath>

#include "battlefield/terrain.h"
#include "core/gamecore.h"
#include "core/gamemode.h"
#include "core/inifile.h"
#include "platform/audio.h"
#include "platform/inputlayouts.h"
#include "players/player.h"
#include "weapons/machinegunweapon.h"
#include "weapons/mirvweapon.h"
#include "weapons/missileweapon.h"
#include "weapons/nukeweapon.h"
#include "weapons/shellweapon.h"

namespace {

constexpr float kPi = 3.141592654f;
constexpr float kDropHeight = 100.0f;      // a placed tank falls from far above the field
constexpr float kFieldHalfWidth = 10.0f;
constexpr float kHitRadiusPerSize = 0.75f;
constexpr float kGunLengthPerSize = 1.2f;

float radians(float degrees) {
    return degrees * (1.0f / 180.0f) * kPi;
}

}  // namespace

cTank::cTank(cGameCore* game, cPlayer* player, int playerIndex)
    : cEntity(game), playerIndex(playerIndex), player(player) {
    readSettings(game->settings);
    weapons[kShellSlot] = std::make_unique<cShellWeapon>(game, this);
    weapons[kMachineGunSlot] = std::make_unique<cMachineGunWeapon>(game, this);
    weapons[kMirvSlot] = std::make_unique<cMirvWeapon>(game, this);
    weapons[kMissileSlot] = std::make_unique<cMissileWeapon>(game, this);
    weapons[kNukeSlot] = std::make_unique<cNukeWeapon>(game, this);
}

cTank::~cTank() {
    stopJetSound();
}

void cTank::readSettings(const cIniFile& settings) {
    maxGunAngle = settings.getFloat("Tank", "MaxGunAngle", 75.0f);
    maxGunAngleChangeSpeed = settings.getFloat("Tank", "MaxGunAngleChangeSpeed", 75.0f);
    gunAngleChangeAcceleration = settings.getFloat("Tank", "GunAngleChangeAcceleration", 60.0f);
    gunPowerMax = settings.getFloat("Tank", "GunPowerMax", 20.0f);
    gunPowerMin = settings.getFloat("Tank", "GunPowerMin", 1.0f);
    gunPowerMaxChangeSpeed = settings.getFloat("Tank", "GunPowerMaxChangeSpeed", 50.0f);
    gunPowerChangeAcceleration = settings.getFloat("Tank", "GunPowerChangeAcceleration", 20.0f);
    moveSpeed = settings.getFloat("Tank", "MoveSpeed", 0.2f);
    size = settings.getFloat("Tank", "Size", 0.25f);
    gravity = settings.getFloat("Tank", "Gravity", 5.0f);
    boost = settings.getFloat("Tank", "Boost", 7.0f);
    groundSmokeReleaseTime = settings.getFloat("Tank", "GroundSmokeReleaseTime", 1.0f);
    airSmokeReleaseTime = settings.getFloat("Tank", "AirSmokeReleaseTime", 0.05f);
    fuelUsageRate = settings.getFloat("Tank", "FuelUsageRate", 0.2f);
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
        game->audio->stopSound(jetSound);
        jetSound = 0;
    }
    jetSoundOn = false;
}

void cTank::fallBackToShellWeapon() {
    weaponIndex = kShellSlot;
    weapons[kShellSlot]->select();
}

void cTank::placeAt(float atX) {
    x = atX;
    y = game->terrain->surfaceBelow(atX, kDropHeight);
}

bool cTank::takeDamage(float amount) {
    health -= amount;
    if (health >= 0.0f || destroyed) {
        return false;
    }
    health = 0.0f;
    destroyed = true;
    game->tankDestroyed();
    // The wreck smokes at once.
    smokeTimer = -0.5f;
    releaseTrigger();
    return true;
}

float cTank::bodyCentre(float& cx, float& cy) const {
    const float theta = radians(tilt);
    cx = x - size / 2.0f * std::sin(theta);
    cy = y + size / 2.0f * std::cos(theta);
    return kHitRadiusPerSize * size;
}

void cTank::gunTip(float& px, float& py) const {
    const float theta = radians(tilt);
    const float a = radians(gunAngle);
    px = x - size / 2.0f * std::sin(theta) - kGunLengthPerSize * size * std::sin(a);
    py = y + size / 2.0f * std::cos(theta) + kGunLengthPerSize * size * std::cos(a);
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

namespace {

// A path in the tank's own frame, written along the axis it runs along most:
// lx = d + c ly for a steep path, ly = d + c lx for a flat one.
struct FramePath {
    float ax, ay, bx, by;
    bool steep;
    float c, d;

    FramePath(float ax, float ay, float bx, float by)
        : ax(ax), ay(ay), bx(bx), by(by), steep(std::fabs(by - ay) >= std::fabs(bx - ax)) {
        c = steep ? (bx - ax) / (by - ay) : (by - ay) / (bx - ax);
        d = steep ? ax - c * ay : ay - c * ax;
    }

    bool crossesLevel(float level) const {
        return (ay < level && by > level) || (ay > level && by < level);
    }
    // Where the path meets the level line; only asked when it crosses it.
    float xAtLevel(float level) const { return steep ? d + c * level : (level - d) / c; }
    // Where the path meets the line ly = k lx + m, if it is not parallel to it
    // and the meeting point lies on the path.
    bool meetsLine(float k, float m, float& meetX) const {
        if (steep) {
            const float denominator = 1.0f - k * c;
            if (denominator == 0.0f) {
                return false;
            }
            meetX = (d + c * m) / denominator;
            return within(k * meetX + m, ay, by);
        }
        if (c == k) {
            return false;
        }
        meetX = (m - d) / (c - k);
        return within(meetX, ax, bx);
    }
    static bool within(float value, float one, float other) {
        return std::fmin(one, other) <= value && value <= std::fmax(one, other);
    }
};

}  // namespace

bool cTank::hitBySegment(float x1, float y1, float x2, float y2) const {
    // A path of no length crosses nothing (a shell's first update has one).
    if (x1 == x2 && y1 == y2) {
        return false;
    }
    const float g = 1.12f * size;  // a square that holds the outline at any tilt
    if ((x1 < x - g && x2 < x - g) || (x1 > x + g && x2 > x + g) ||
        (y1 < y - g && y2 < y - g) || (y1 > y + g && y2 > y + g)) {
        return false;
    }
    const float phi = -radians(tilt);
    const float cp = std::cos(phi);
    const float sp = std::sin(phi);
    const FramePath path((x1 - x) * cp - (y1 - y) * sp, (x1 - x) * sp + (y1 - y) * cp,
                         (x2 - x) * cp - (y2 - y) * sp, (x2 - x) * sp + (y2 - y) * cp);
    const float s = size;
    if (path.crossesLevel(0.0f)) {
        const float lx = path.xAtLevel(0.0f);
        if (-s < lx && lx < s) {
            return true;
        }
    }
    if (path.crossesLevel(s)) {
        const float lx = path.xAtLevel(s);
        if (-s / 2.0f < lx && lx < s / 2.0f) {
            return true;
        }
    }
    float lx = 0.0f;
    // The slanted sides: ly = 2 (lx + S) on the left, ly = 2 (S - lx) on the right.
    if (path.meetsLine(2.0f, 2.0f * s, lx) && -s < lx && lx < -s / 2.0f) {
        return true;
    }
    return path.meetsLine(-2.0f, 2.0f * s, lx) && s / 2.0f < lx && lx < s;
}

// --- to be built: update, draw ---

bool cTank::update(float) {
    player->think();
    return true;
}

void cTank::draw() {}
