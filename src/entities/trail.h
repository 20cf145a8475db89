// The smoke trail behind a shell, nuke, MIRV or powered missile: small pieces
// laid at a fixed spacing along the path, each fading on its own, so the trail
// dissolves from its oldest end. It outlives its projectile until the last
// piece has faded.
#pragma once

#include <list>

#include "entities/entity.h"

class cIniFile;

// How fast trails fade, as read from the settings file's "Effects" section;
// also the plain way for a test to set it.
struct TrailSettings {
    float trailFadeRate = 0.2f;  // opacity a piece loses per second

    // The section with the default for a missing entry; a rate of 0 or below
    // takes the default.
    static TrailSettings read(const cIniFile& file);
};

struct TrailSegment {
    float x = 0.0f;
    float y = 0.0f;
    float alpha = 0.0f;
    float angle = 0.0f;       // degrees, the direction of travel, 0 up, counter-clockwise
    float tailLength = 0.0f;  // how much further than the fixed tail the picture reaches back
};

class cTrail : public cEntity {
public:
    // The trail starts at the projectile's launch point.
    cTrail(cWorld* world, float x, float y);

    void draw() override;
    // Fades the pieces; once the projectile has let go and nothing is left,
    // the trail deletes itself and answers false.
    bool update(float dt) override;
    // Lays pieces towards the projectile's new position, never beyond it.
    void extendTo(float x, float y);

    // Takes the class's settings from the file; the game object calls it
    // once at start-up.
    static void loadSettings(const cIniFile& file);
    static TrailSettings settings;  // shared by every trail

    static constexpr float kSpacing = 0.2f;
    static constexpr float kLaidAlpha = 0.8f;
    static constexpr float kLaidTailLength = 0.2f;

    std::list<TrailSegment> segments;  // oldest first
    float lastX = 0.0f;
    float lastY = 0.0f;
    bool attached = true;  // a projectile still extends the trail
};
