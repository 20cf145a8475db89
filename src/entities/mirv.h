// The MIRV: a shell that splits at the top of its flight into a fan of
// ordinary shells, which leave the apex level with spread-out speeds. Until
// then it flies and strikes like a shell.
#pragma once

#include "entities/entity.h"
#include "platform/assetslots.h"

class cIniFile;
class cPlayer;
class cTrail;

// The split's tunable values, as read from the settings file's "Mirv"
// section; also the plain way for a test to set them. The MIRV weapon has
// settings of its own.
struct MirvSettings {
    int fragments = 5;    // shells made at the split
    float spread = 0.2f;  // relative speed step between neighbouring fragments

    // The section with the defaults for missing entries; a count below 0 or
    // above 1000, and a spread below 0, takes its default.
    static MirvSettings read(const cIniFile& file);
};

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

    // Takes the class's settings from the file; the game object calls it
    // once at start-up.
    static void loadSettings(const cIniFile& file);
    static MirvSettings settings;  // shared by every MIRV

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
