// One textured puff that drifts, turns, grows and fades: the smoke of a wreck
// and the exhaust of a tank's jump jets. Its creator gives every rate.
#pragma once

#include "entities/entity.h"

class cSmoke : public cEntity {
public:
    cSmoke(cWorld* world, float x, float y, float vx, float vy, int texture, float spin,
           float growth, float fadeRate);

    void draw() override;
    // Deletes itself and answers false once it has faded out.
    bool update(float dt) override;

    static constexpr float kStartSize = 0.25f;
    static constexpr float kStartAlpha = 0.7f;

    float vx = 0.0f;
    float vy = 0.0f;
    float size = kStartSize;  // half the edge of the square
    float angle = 0.0f;       // degrees
    float alpha = kStartAlpha;
    int texture = 0;        // texture slot of the puff's picture
    float spin = 0.0f;      // degrees per second
    float growth = 0.0f;    // world units per second added to size
    float fadeRate = 0.0f;  // opacity lost per second
};
