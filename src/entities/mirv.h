// The MIRV: a shell that splits at the top of its flight into a fan of
// ordinary shells, which leave the apex level with spread-out speeds. Until
// then it flies and strikes like a shell.
#pragma once

#include "entities/entity.h"
#include "platform/assetslots.h"

class cIniFile;
class cPlayer;
class cTrail;

class cMirv : public cEntity {
public:
    // Appends its trail to the world list; the creator appends the MIRV after it.
    cMirv(cWorld* world, cPlayer* owner, float x, float y, float vx, float vy, float launchTime,
          float blastSize, float damage);

    // The shell's white triangle.
    void draw() override;
    // Splits once the world's clock passes the apex, else moves on its parabola
    // and looks for the sides, the ground and the tanks; false once it is
    // gone (it has then deleted itself).
    bool update(float dt) override;

    static void loadSettings(const cIniFile& settings);
    static int fragments;  // shells made at the split, never below 0
    static float spread;   // relative speed step between neighbouring fragments

    static constexpr int kShellSound = kSoundShellDeath;

    cPlayer* owner = nullptr;
    float startX = 0.0f;
    float startY = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float launchTime = 0.0f;
    float splitTime = 0.0f;  // when the launch parabola reaches its apex
    float blastSize = 0.0f;
    float damage = 0.0f;
    cTrail* trail = nullptr;  // belongs to the world list and outlives the MIRV

private:
    void split();
};
