// A computer player: it picks a target, turns its gun and sets its power
// towards an aim, fires one shell at a time and corrects the aim from where
// each came down, bracketing its target like an artillery crew. It acts only
// through the same controls a person holds, set afresh in every think. In the
// shop it leaves at once without buying.
#pragma once

#include <array>

#include "entities/worldconstants.h"
#include "players/player.h"

class cAIPlayer : public cPlayer {
public:
    cAIPlayer(cWorld* world, int index);

    bool isControlDown(int control) override;
    void shotLanded(float x, float y, int hitPlayer) override;
    void shotFired() override;
    void newRound() override;
    void think() override;

    std::array<bool, 11> controls{};
    cWorld* world = nullptr;
    cTank* target = nullptr;
    float aimAngle = 0.0f;  // degrees, positive to the left
    float targetX = 0.0f;   // where the target stood when the aim was computed
    float targetY = 0.0f;
    float aimPower = 0.0f;
    int shotsInFlight = 0;
    float lastLandX = 0.0f;  // where the previous shell came down
    float lastLandY = 0.0f;
    bool corrected = false;
    bool ignoreNextLanding = false;
    bool directShot = false;  // the target is in plain view and higher: straight at it
    float frameTime = 0.0f;   // seconds since the previous think; 0 at a round's first
    float lastThinkTime = 0.0f;
    bool hasThought = false;

private:
    // How the tank moves one of its gun's two settings (angle or power).
    struct GunMotion {
        float speed;
        float acceleration;
        float mostSpeed;
    };

    void thinkInShop();
    void thinkInPlay();
    void chooseTarget();
    // No ground on the line from this gun's muzzle to the candidate's body.
    bool inPlainView(const cTank& candidate) const;
    void computeAim(const cTank& aimAt);
    void correctAim(float landX);
    bool targetDropped() const;
    void dropTarget();
    bool turnGunTowardsAim();
    bool setPowerTowardsAim();
    // off is the setting minus its aim; towards is +1 or -1, the way the aim lies.
    bool wouldStepOverAim(float off, float towards, const GunMotion& motion, float tolerance) const;
    void fireWhenReady();
    // The player whose live tank a shell struck, or null for a miss.
    cPlayer* liveTankOwner(int hitPlayer) const;
    void keepAimAfterHit(cPlayer& struck);
};
