// A player's vehicle: a small trapezoid that stands on the ground, drives
// along the slope, tips to follow it, lifts off on jump jets while fuel lasts,
// falls, and aims a gun by angle and power with accelerating controls. Every
// player holds one as a member; the world list only refers to it. The tank
// decides nothing: each frame it asks its player which controls are held.
// Weapons, projectiles, the explosion and the computer player ask it where
// its muzzle and body are and whether a path crosses it.
#pragma once

#include <array>
#include <memory>

#include "entities/entity.h"
#include "weapons/weapon.h"

class cIniFile;
class cPlayer;

class cTank : public cEntity {
public:
    static constexpr int kWeaponSlots = 5;
    static constexpr int kShellSlot = 0;
    static constexpr int kMachineGunSlot = 1;
    static constexpr int kMirvSlot = 2;
    static constexpr int kMissileSlot = 3;
    static constexpr int kNukeSlot = 4;
    static constexpr float kFullHealth = 100.0f;
    static constexpr float kStartPower = 10.0f;
    static constexpr float kFullTank = 1.0f;  // the most fuel a round starts with

    // Reads the "Tank" settings and builds the five weapons; newRound sets
    // everything else before the tank is first used.
    cTank(cWorld* world, cPlayer* player, int playerIndex);
    // Stops the jet sound if it plays.
    ~cTank() override;

    // The tank and, while it lives, its aiming arrow and status panel.
    void draw() override;
    // Drives, jets, falls, aims, fires and changes weapons; always true.
    bool update(float dt) override;
    // Full strength, gun up at power 10, fuel from what is owned, shell weapon.
    void newRound() override;
    // Lets go of the trigger and stops the jet sound; the tank stays: true.
    bool endRound() override;

    // Drops the tank onto the ground at x.
    void placeAt(float atX);
    // True only when this damage destroyed the tank; a wreck is never
    // destroyed twice, and health of exactly 0 survives.
    bool takeDamage(float amount);
    // The body's centre, from which blast damage is measured; returns the hit radius.
    float bodyCentre(float& cx, float& cy) const;
    // The muzzle: the turret centre plus 1.2 sizes along the gun.
    void gunTip(float& px, float& py) const;
    // The tank's own velocity plus the gun power (or the given speed) along the gun.
    void launchVelocity(float& lvx, float& lvy) const;
    void launchVelocity(float speed, float& lvx, float& lvy) const;
    // The current weapon's cooldown has run out.
    bool weaponReady() const;
    // Whether the straight path from (x1, y1) to (x2, y2) crosses the outline.
    bool hitBySegment(float x1, float y1, float x2, float y2) const;

    cWeapon& currentWeapon() { return *weapons[weaponIndex]; }
    const cWeapon& currentWeapon() const { return *weapons[weaponIndex]; }

    // The "Tank" settings, named after their keys.
    float maxGunAngle = 75.0f;
    float maxGunAngleChangeSpeed = 75.0f;
    float gunAngleChangeAcceleration = 60.0f;
    float gunPowerMax = 20.0f;
    float gunPowerMin = 1.0f;
    float gunPowerMaxChangeSpeed = 50.0f;
    float gunPowerChangeAcceleration = 20.0f;
    float moveSpeed = 0.2f;
    float size = 0.25f;  // body height S; the base is 2S wide, the top S
    float gravity = 5.0f;
    float boost = 7.0f;
    float groundSmokeReleaseTime = 1.0f;
    float airSmokeReleaseTime = 0.05f;
    float fuelUsageRate = 0.2f;

    float smokeTimer = 0.0f;  // until the next exhaust or wreck puff
    int playerIndex = 0;      // also places the status panel
    float maxHealth = kFullHealth;
    cPlayer* player = nullptr;  // the owner, which holds this tank
    float gunAngle = 0.0f;      // degrees from vertical, positive to the left, not tilted
    float gunAngleSpeed = 0.0f;
    float gunPower = kStartPower;
    float gunPowerSpeed = 0.0f;
    float switchDelay = 0.0f;  // until the next weapon change is taken
    float tilt = 0.0f;         // degrees, counter-clockwise positive
    float vx = 0.0f;           // velocity in the air
    float vy = 0.0f;
    bool onGround = false;
    float turnTimeOwed = 0.0f;  // ground turning time not yet stepped, seconds
    std::array<float, 3> colour{};
    float health = kFullHealth;
    int weaponIndex = kShellSlot;
    bool jetSoundOn = false;
    bool fireHeld = false;      // a press of fire was taken by the current weapon
    unsigned int jetSound = 0;  // the jet noise's sound handle; 0 while none plays
    float fuel = 0.0f;          // for this round, 0..1
    float fuelOwned = 0.0f;     // bought; burnt together with fuel
    bool destroyed = false;
    std::array<std::unique_ptr<cWeapon>, kWeaponSlots> weapons;

private:
    void readSettings(const cIniFile& settings);
    void stopJetSound();
    void releaseTrigger();
    void fallBackToShellWeapon();
    // Driving, jets and falling; returns whether the jets fired this frame.
    bool move(float dt, bool jump, float c, float s);
    void fireJets(float dt, float c, float s, bool left, bool right);
    void burnFuel(float dt);
    void releaseExhaust(float dt, float c, float s);
    void steerInAir(float dt, bool left, bool right);
    void startJetSound();
    void driveOnGround(float dt, float c, float s, bool left, bool right);
    void fall(float dt);
    void keepOnField();
    // Stands the tank on the ground it touches and turns it towards the slope.
    void touchGround(float c, float s, bool jetsFired, float dt);
    // How many turning steps of a 60th of a second fall due in this frame.
    int dueTurnSteps(float dt);
    void aim(float dt);
    void fire(bool fireDown);
    void changeWeapon(float dt);
    void releaseWreckSmoke(float dt);
    bool controlDown(int control) const;
    void drawBody() const;
    void drawAimingArrow() const;
    void drawStatusPanel();

    bool fireWasDown = false;  // fire was held in the frame before: a press needs a let-go first
};
