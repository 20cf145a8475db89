#include "players/aiplayer.h"

#include <algorithm>
#include <cmath>

#include "battlefield/terrain.h"
#include "entities/world.h"
#include "platform/angles.h"
#include "platform/inputlayouts.h"

namespace {

// How close the gun must come to the aim before it counts as on aim.
constexpr float kAngleTolerance = 1.0f;
constexpr float kPowerTolerance = 0.2f;

// A target that has wandered further than 2 units is given up; a target shot
// at straight on is aimed at afresh once it has moved 0.2.
constexpr float kTargetLostDistanceSquared = 4.0f;
constexpr float kDirectDriftDistanceSquared = 0.04f;

// A straight shot needs the target clearly above the gun.
constexpr float kDirectShotMinRise = 0.2f;

// The first ballistic guess: middle power, three degrees of lean per unit of distance.
constexpr float kBallisticPower = 10.0f;
constexpr float kLeanPerUnit = 3.0f;

// Target ratings: plain view beats hidden ground, plain view of a higher
// tank beats both, and nearness decides among equals.
constexpr int kHiddenRating = 0;
constexpr int kInViewRating = 100;
constexpr int kInViewHigherRating = 150;
constexpr int kNearnessBonus = 40;
constexpr float kRatingLostPerUnit = 2.0f;

// Bracketing: how hard a miss pulls the gun and the power towards the target.
constexpr float kLeanPerMissedUnit = 4.0f;
constexpr float kPowerPerMissedUnit = 1.2f;
constexpr float kWrongWayExtraPower = 2.0f;

float distanceSquared(float ax, float ay, float bx, float by) {
    const float dx = ax - bx;
    const float dy = ay - by;
    return dx * dx + dy * dy;
}

// Both misses on the same side of the target, the newer one further out.
bool missedFurtherOnSameSide(float miss, float previousMiss) {
    return (miss < 0.0f && previousMiss < 0.0f && miss < previousMiss) ||
           (miss > 0.0f && previousMiss > 0.0f && miss > previousMiss);
}

// Within low..high; a low above high (from odd settings) gives low rather than nonsense.
float heldWithin(float value, float low, float high) {
    return std::fmax(low, std::fmin(value, high));
}

}  // namespace

cAIPlayer::cAIPlayer(cWorld* world, int index) : cPlayer(world, index), world(world) {}

bool cAIPlayer::isControlDown(int control) {
    if (control < 0 || control >= static_cast<int>(controls.size())) {
        return false;
    }
    return controls[control];
}

void cAIPlayer::shotFired() {
    shotsInFlight += 1;
}

void cAIPlayer::newRound() {
    cPlayer::newRound();
    target = nullptr;
    aimAngle = 0.0f;
    aimPower = 0.0f;
    shotsInFlight = 0;
    corrected = false;
    ignoreNextLanding = false;
    hasThought = false;
    frameTime = 0.0f;
}

void cAIPlayer::think() {
    controls.fill(false);
    // The tank asks once a frame, so the time since the last question is the frame's.
    frameTime = hasThought ? world->currentTime() - lastThinkTime : 0.0f;
    lastThinkTime = world->currentTime();
    hasThought = true;
    if (world->isShopOpen()) {
        thinkInShop();
    } else if (world->isRoundInPlay()) {
        thinkInPlay();
    }
}

// Moving the cursor up wraps from the first item straight to "Done!", so the
// computer player leaves the shop without buying anything.
void cAIPlayer::thinkInShop() {
    if (shopCursor == kShopDoneItem) {
        controls[kFire] = true;
    } else {
        controls[kGunUp] = true;
    }
}

void cAIPlayer::thinkInPlay() {
    if (target == nullptr) {
        chooseTarget();
        return;
    }
    if (targetDropped()) {
        dropTarget();
        return;
    }
    // Evaluate both: the gun turns and the power changes in the same frame.
    const bool turning = turnGunTowardsAim();
    const bool settingPower = setPowerTowardsAim();
    if (!turning && !settingPower) {
        fireWhenReady();
    }
}

bool cAIPlayer::targetDropped() const {
    return target->destroyed ||
           distanceSquared(target->x, target->y, targetX, targetY) > kTargetLostDistanceSquared;
}

void cAIPlayer::dropTarget() {
    target = nullptr;
    // A shell still in the air was meant for the old target and teaches nothing.
    if (shotsInFlight > 0) {
        ignoreNextLanding = true;
    }
    corrected = false;
    // The straight shot belonged to the old target; the next one is rated afresh.
    directShot = false;
}

// Both answer whether the gun is still off its aim, also in a frame in which
// the control is let go to stop the gun short of stepping over the aim.
bool cAIPlayer::turnGunTowardsAim() {
    const float off = tank.gunAngle - aimAngle;
    if (std::fabs(off) <= kAngleTolerance) {
        return false;
    }
    const float towards = off < 0.0f ? 1.0f : -1.0f;  // 1 turns the gun left
    const GunMotion motion{tank.gunAngleSpeed, tank.gunAngleChangeAcceleration,
                           tank.maxGunAngleChangeSpeed};
    if (!wouldStepOverAim(off, towards, motion, kAngleTolerance)) {
        controls[towards > 0.0f ? kGunLeft : kGunRight] = true;
    }
    return true;
}

bool cAIPlayer::setPowerTowardsAim() {
    const float off = tank.gunPower - aimPower;
    if (std::fabs(off) <= kPowerTolerance) {
        return false;
    }
    const float towards = off < 0.0f ? 1.0f : -1.0f;  // 1 raises the power
    const GunMotion motion{tank.gunPowerSpeed, tank.gunPowerChangeAcceleration,
                           tank.gunPowerMaxChangeSpeed};
    if (!wouldStepOverAim(off, towards, motion, kPowerTolerance)) {
        controls[towards > 0.0f ? kGunUp : kGunDown] = true;
    }
    return true;
}

// The tank speeds its gun up while a control is held and stops it at once
// when none is, so a gun that has gathered speed can move further in one
// frame than the aiming window is wide, step over it, and swing about the aim
// for ever. When holding on for this frame would carry the gun past the far
// side of the window, the control is let go: the gun stops where it is and
// creeps up on the aim from rest. A gun at rest always takes its step.
bool cAIPlayer::wouldStepOverAim(float off, float towards, const GunMotion& motion,
                                 float tolerance) const {
    if (motion.speed == 0.0f || frameTime <= 0.0f) {
        return false;
    }
    const float nextSpeed =
        towards *
        std::fmin(towards * motion.speed + frameTime * motion.acceleration, motion.mostSpeed);
    return towards * (off + frameTime * nextSpeed) > tolerance;
}

void cAIPlayer::fireWhenReady() {
    if (!tank.weaponReady()) {
        return;
    }
    if (directShot &&
        distanceSquared(target->x, target->y, targetX, targetY) > kDirectDriftDistanceSquared) {
        computeAim(*target);
        return;
    }
    // One shell at a time: its landing tells how to correct the next.
    if (shotsInFlight == 0) {
        controls[kFire] = true;
    }
}

bool cAIPlayer::inPlainView(const cTank& candidate) const {
    // Without a landscape there is no ground to stand in the way.
    if (world->currentTerrain() == nullptr) {
        return true;
    }
    float fromX = 0.0f;
    float fromY = 0.0f;
    tank.gunTip(fromX, fromY);
    float toX = 0.0f;
    float toY = 0.0f;
    candidate.bodyCentre(toX, toY);
    return !world->currentTerrain()->lineHit(fromX, fromY, toX, toY);
}

// Later players win equal ratings, so a candidate only has to match the best.
void cAIPlayer::chooseTarget() {
    directShot = false;
    int best = 0;
    for (int i = 0; i < world->playersInGame(); ++i) {
        cPlayer* other = world->playerAt(i);
        if (other == nullptr || other == this || other->tank.destroyed) {
            continue;
        }
        cTank& candidate = other->tank;
        int rating = kHiddenRating;
        bool higher = false;
        if (inPlainView(candidate)) {
            higher = candidate.y > tank.y;
            rating = higher ? kInViewHigherRating : kInViewRating;
        }
        rating +=
            kNearnessBonus -
            static_cast<int>(std::round(kRatingLostPerUnit * std::fabs(candidate.x - tank.x)));
        if (rating >= best) {
            best = rating;
            target = &candidate;
            directShot = higher;
        }
    }
    // With nobody left to shoot at, the next frame looks again.
    if (target != nullptr) {
        computeAim(*target);
    }
}

void cAIPlayer::computeAim(const cTank& aimAt) {
    const float dx = aimAt.x - tank.x;
    if (directShot) {
        const float dy = aimAt.y - tank.y;
        if (dy > kDirectShotMinRise) {
            aimAngle = -degrees(std::atan(dx / dy));
            aimPower = tank.gunPowerMax;
            if (std::fabs(aimAngle) > tank.maxGunAngle) {
                directShot = false;
            }
        } else {
            directShot = false;
        }
    }
    targetX = aimAt.x;
    targetY = aimAt.y;
    if (!directShot) {
        aimPower = kBallisticPower;
        aimAngle = -kLeanPerUnit * dx;
    }
    aimAngle = heldWithin(aimAngle, -tank.maxGunAngle, tank.maxGunAngle);
}

void cAIPlayer::shotLanded(float x, float y, int hitPlayer) {
    // A landing with no shell counted (one the shell weapon did not report)
    // must not leave the player waiting for shells that never come.
    shotsInFlight = std::max(shotsInFlight - 1, 0);
    cPlayer* struck = liveTankOwner(hitPlayer);
    if (struck != nullptr) {
        keepAimAfterHit(*struck);
    } else if (ignoreNextLanding) {
        ignoreNextLanding = false;
    } else if (target == nullptr) {
        // Nothing to correct towards; the landing point is all there is to keep.
    } else if (directShot) {
        // The straight shot was blocked: aim a ballistic shell instead.
        directShot = false;
        computeAim(*target);
        corrected = false;
    } else {
        correctAim(x);
    }
    lastLandX = x;
    lastLandY = y;
}

// A shell that destroys the tank it strikes finds it a wreck here, so it
// counts as a miss like any other.
cPlayer* cAIPlayer::liveTankOwner(int hitPlayer) const {
    if (hitPlayer < 0 || hitPlayer >= world->playersInGame()) {
        return nullptr;
    }
    cPlayer* struck = world->playerAt(hitPlayer);
    if (struck == nullptr || struck->tank.destroyed) {
        return nullptr;
    }
    return struck;
}

void cAIPlayer::keepAimAfterHit(cPlayer& struck) {
    if (&struck == this) {
        target = nullptr;
        return;
    }
    // The same path will strike the same tank again, so it becomes the target.
    if (target != &struck.tank) {
        target = &struck.tank;
        targetX = struck.tank.x;
        targetY = struck.tank.y;
    }
    // The kept aim is a fresh start: the next miss is corrected as a first
    // one, neither checked against a correction nor skipped for a late shell
    // from before the hit.
    corrected = false;
    ignoreNextLanding = false;
}

void cAIPlayer::correctAim(float landX) {
    const float miss = landX - target->x;
    const float previousMiss = lastLandX - target->x;
    if (corrected && missedFurtherOnSameSide(miss, previousMiss)) {
        // The last correction drove the shell further away: back off the lean
        // and try harder instead.
        aimAngle /= 2.0f;
        aimPower = std::min(aimPower + kWrongWayExtraPower, tank.gunPowerMax);
        corrected = false;
        return;
    }
    // A steep gun mostly needs more or less power, a flat one mostly more or less lean.
    aimAngle += kLeanPerMissedUnit * miss * std::fabs(std::sin(radians(aimAngle)));
    aimAngle = heldWithin(aimAngle, -tank.maxGunAngle, tank.maxGunAngle);
    const float flatness = 1.0f - std::sin(radians(std::fabs(aimAngle)));
    const float powerChange = kPowerPerMissedUnit * flatness * miss;
    if (target->x >= tank.x) {
        aimPower -= powerChange;
    } else {
        aimPower += powerChange;
    }
    aimPower = heldWithin(aimPower, tank.gunPowerMin, tank.gunPowerMax);
    corrected = true;
}
