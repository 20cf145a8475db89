// One bullet of the machine gun: a short white streak on a shell's parabola.
// It makes no crater; it stops at the ground, or damages the one tank it
// strikes with a clang, and is drawn once more where it stopped.
#pragma once

#include "entities/entity.h"
#include "platform/assetslots.h"

class cPlayer;

class cMachineGunRound : public cEntity {
public:
    // The launch time may lie before the current frame: the round then starts
    // as far along its path as it would be had it left at that moment.
    cMachineGunRound(cWorld* world, cPlayer* owner, float x, float y, float vx, float vy,
                     float launchTime, float damage);

    // A line from where the round was a hundredth of a second ago to where it is.
    void draw() override;
    bool update(float dt) override;

    static constexpr float kStreakTime = 0.01f;  // seconds of flight the streak covers
    static constexpr int kMetalSound = kSoundMetal;

    cPlayer* owner = nullptr;
    float startX = 0.0f;
    float startY = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float launchTime = 0.0f;
    float damage = 0.0f;
    bool spent = false;  // stopped: drawn once more, removed in the next update
    float tailX = 0.0f;
    float tailY = 0.0f;

private:
    void moveTo(float t, float& atX, float& atY) const;
    // Damages the struck player's tank with a clang and stops the round.
    void strikeTank(int struckPlayer);
};
