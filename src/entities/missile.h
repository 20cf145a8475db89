// The steerable missile: while its fuel lasts it flies at a nearly constant
// speed along its heading, which its owner turns with the two gun controls,
// laying a trail with its engine roaring; burnt out, it falls silently on its
// last velocity. It explodes on the ground or on a tank; off the field's side
// it just vanishes.
#pragma once

#include "entities/entity.h"
#include "platform/assetslots.h"

class cIniFile;
class cPlayer;
class cTrail;

// The missile's tunable values, as read from the settings file's "Missile"
// section; also the plain way for a test to set them. The launcher has
// settings of its own.
struct MissileSettings {
    float fuel = 3.0f;                // seconds of powered flight
    float steerSensitivity = 300.0f;  // degrees per second squared
    float speed = 9.0f;               // world units per second

    // The section with the defaults for missing entries; fuel below 0, and
    // a sensitivity or speed of 0 or below, takes its default.
    static MissileSettings read(const cIniFile& file);
};

class cMissile : public cEntity {
public:
    // Appends its trail to the world list and starts the engine sound; the
    // creator appends the missile after the trail.
    cMissile(cWorld* world, cPlayer* owner, float x, float y, float heading, float blastSize,
             float damage);
    // Stops the engine if it still runs.
    ~cMissile() override;

    // White, turned to its heading (also after burn-out).
    void draw() override;
    // Steers, moves and looks for the field's sides, the ground and the tanks;
    // false once it is gone (it has then deleted itself).
    bool update(float dt) override;

    // Takes the class's settings from the file; the game object calls it
    // once at start-up.
    static void loadSettings(const cIniFile& file);
    static MissileSettings settings;  // shared by every missile

    static constexpr float kMaxTurnRate = 500.0f;  // degrees per second
    static constexpr int kEngineSound = kSoundMissile;
    static constexpr int kDeathSound = kSoundMissileDeath;

    cPlayer* owner = nullptr;
    float heading = 0.0f;   // degrees from straight up, positive to the left
    float turnRate = 0.0f;  // degrees per second
    float blastSize = 0.0f;
    float damage = 0.0f;
    float fuel = 0.0f;        // powered while it is 0 or more
    cTrail* trail = nullptr;  // belongs to the world list and outlives the missile
    float vx = 0.0f;          // the velocity; set from the heading at launch and burn-out
    float vy = 0.0f;
    unsigned int engineSound = 0;  // sound handle; 0 once the engine is silent

private:
    bool powered() const { return fuel >= 0.0f; }
    void steer(float dt);
    void velocityFromHeading();
    void burnOut();
    void stopEngine();
    // Leaves the trail behind if still laying it, then deletes the missile.
    void finish();
};
