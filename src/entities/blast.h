// The fireball of an explosion, fading where it went off; a nuke's blast also
// whites out the whole view and lets the white fade. The world's
// explode appends one for every explosion.
#pragma once

#include "entities/entity.h"

class cIniFile;

class cBlast : public cEntity {
public:
    cBlast(cWorld* world, float x, float y, float radius, float alpha, bool whiteout);

    void draw() override;
    // Fades; false once the fireball is gone (it has then deleted itself).
    bool update(float dt) override;

    static void loadSettings(const cIniFile& settings);
    static float blastFadeRate;     // fireball opacity lost per second
    static float whiteoutFadeRate;  // white-flash opacity lost per second

    static constexpr float kStartAlpha = 0.8f;  // what explode starts a fireball at

    float radius = 0.0f;
    float alpha = 0.0f;
    bool whiteout = false;
    float whiteoutAlpha = 1.0f;
};
