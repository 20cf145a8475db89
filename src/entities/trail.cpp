#include "entities/trail.h"

#include <GL/gl.h>

#include <cmath>

#include "entities/translucentsprite.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/assetslots.h"
#include "platform/inifile.h"

TrailSettings cTrail::settings;

namespace {

constexpr float kHalfWidth = 0.1f;
constexpr float kReachAhead = 0.2f;
constexpr float kFixedTail = 0.2f;
constexpr double kDegreesPerRadian = 180.0 / 3.141592654;
// Five field widths of pieces: more than any projectile moves in a frame. A
// longer jump, or coordinates so large that a step no longer moves the end,
// would otherwise keep one call laying pieces without end.
constexpr int kMostPiecesPerCall = 500;

// Degrees from straight up, counter-clockwise positive, of a step (dx, dy) of length d.
float headingOf(float dx, float dy, float d) {
    const float fromUp = static_cast<float>(std::acos(dy / d) * kDegreesPerRadian);
    if (dx > 0.0f) {
        return -fromUp;
    }
    if (dx < 0.0f) {
        return fromUp;
    }
    return 0.0f;
}

}  // namespace

cTrail::cTrail(cWorld* world, float x, float y) : cEntity(world), lastX(x), lastY(y) {}

// A trail whose pieces never fade would never end.
TrailSettings TrailSettings::read(const cIniFile& file) {
    constexpr TrailSettings defaults;
    return {
        .trailFadeRate = file.getPositiveFloat("Effects", "TrailFadeRate", defaults.trailFadeRate),
    };
}

void cTrail::loadSettings(const cIniFile& file) {
    settings = TrailSettings::read(file);
}

// What is left over below the spacing waits for the next call, so the pieces
// lie equally far apart whatever the frame rate. A point that is not a finite
// number is no place to lay pieces towards, and is ignored.
void cTrail::extendTo(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    for (int laid = 0;; ++laid) {
        if (laid == kMostPiecesPerCall) {
            // The rest of the jump stays bare; the next call starts from here.
            lastX = x;
            lastY = y;
            return;
        }
        const float dx = x - lastX;
        const float dy = y - lastY;
        const float squared = dx * dx + dy * dy;
        if (squared <= kSpacing * kSpacing) {
            return;
        }
        const float d = std::sqrt(squared);
        lastX += kSpacing * dx / d;
        lastY += kSpacing * dy / d;
        segments.push_back({lastX, lastY, kLaidAlpha, headingOf(dx, dy, d), kLaidTailLength});
    }
}

bool cTrail::update(float dt) {
    for (auto piece = segments.begin(); piece != segments.end();) {
        piece->alpha -= dt * settings.trailFadeRate;
        piece = piece->alpha < 0.0f ? segments.erase(piece) : std::next(piece);
    }
    if (!attached && segments.empty()) {
        delete this;
        return false;
    }
    return true;
}

void cTrail::draw() {
    beginTranslucentSprites(world->textureId(kTextureTrail));
    // One batch for the whole trail: a transform change between pieces would
    // make every piece a draw of its own.
    glLoadIdentity();
    // Every trail draws through the same batch, one after another.
    static cSpriteBatch batch;
    batch.clear();
    for (const TrailSegment& piece : segments) {
        batch.addTurnedQuad(piece.x, piece.y, kProjectileDepth, piece.angle, -kHalfWidth,
                            -kFixedTail - piece.tailLength, kHalfWidth, kReachAhead, piece.alpha);
    }
    batch.draw();
    endTranslucentSprites();
}
