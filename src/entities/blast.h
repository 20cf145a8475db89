// The fireball of an explosion, fading where it went off; a nuke's blast also
// whites out the whole view and lets the white fade. The world's
// explode appends one for every explosion.
#pragma once

#include "entities/entity.h"

class cIniFile;

// How fast blasts fade, as read from the settings file's "Effects" section;
// also the plain way for a test to set them.
struct BlastSettings {
    float blastFadeRate = 0.1f;     // fireball opacity lost per second
    float whiteoutFadeRate = 0.6f;  // white-flash opacity lost per second

    // The section with the defaults for missing entries; a rate of 0 or
    // below takes its default.
    static BlastSettings read(const cIniFile& file);
};

class cBlast : public cEntity {
public:
    cBlast(cWorld* world, float x, float y, float radius, float alpha, bool whiteout);

    void draw() override;
    // Fades; false once the fireball is gone (it has then deleted itself).
    bool update(float dt) override;

    // Takes the class's settings from the file; the game object calls it
    // once at start-up.
    static void loadSettings(const cIniFile& file);
    static BlastSettings settings;  // shared by every blast

    static constexpr float kStartAlpha = 0.8f;  // what explode starts a fireball at

    float radius = 0.0f;
    float alpha = 0.0f;
    bool whiteout = false;
    float whiteoutAlpha = 1.0f;
};
