// Trails and smoke puffs: how trail pieces are laid and fade, and how long
// puffs live.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "entities/smoke.h"
#include "entities/trail.h"
#include "gamefixture.h"
#include "platform/assetslots.h"
#include "support/boundedwait.h"

namespace {

// lastX marks the end of the last whole 0.2 step, not the last point given, so leftovers too short
// for a piece add up across calls: 0.55 - 0.4 = 0.15 lays nothing, then 0.65 - 0.4 = 0.25 lays one
// piece at 0.6.
TEST_F(GameTest, TrailPiecesKeepTheirSpacingAcrossFrames) {
    startGame();
    // On the heap, because a trail deletes itself in the update that returns false.
    auto* trail = new cTrail(game.get(), 0.0f, 0.0f);
    // 0.5 in one frame lays two pieces and carries 0.1 over ...
    trail->extendTo(0.5f, 0.0f);
    ASSERT_EQ(trail->segments.size(), 2u);
    EXPECT_NEAR(trail->segments.front().x, 0.2f, 1e-6f);
    EXPECT_NEAR(trail->segments.back().x, 0.4f, 1e-6f);
    EXPECT_NEAR(trail->lastX, 0.4f, 1e-6f);
    // ... a further 0.05 adds nothing, and the next piece continues the spacing.
    trail->extendTo(0.55f, 0.0f);
    EXPECT_EQ(trail->segments.size(), 2u) << "0.15 left is less than the spacing";
    trail->extendTo(0.65f, 0.0f);
    ASSERT_EQ(trail->segments.size(), 3u);
    EXPECT_NEAR(trail->segments.back().x, 0.6f, 1e-5f);
    for (const TrailSegment& piece : trail->segments) {
        EXPECT_FLOAT_EQ(piece.alpha, 0.8f);
        EXPECT_FLOAT_EQ(piece.tailLength, 0.2f);
        EXPECT_FLOAT_EQ(piece.y, 0.0f);
    }
    trail->attached = false;
    // Let go, the trail leaves once its pieces have faded, some 4 s from now.
    bool stays = true;
    // The stepping has to end at the first false, since the trail is gone by then. From 0.8 at 0.2
    // per second the pieces reach about 0 in four steps; ten leave room for rounding.
    EXPECT_TRUE(stepUntil([&] { return !stays; }, [&] { stays = trail->update(1.0f); }, 10,
                          "the trail to leave"));
}

TEST_F(GameTest, TrailPiecesPointAlongTheFlight) {
    startGame();
    struct Case {
        float toX, toY;
        float angle;  // degrees from straight up, counter-clockwise
    };
    // Flying left is +90 and flying right is -90, so down and to the left is 90 + 45 = 135.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},  {1.0f, 0.0f, -90.0f}, {-1.0f, 0.0f, 90.0f},
        {0.0f, -1.0f, 0.0f}, {1.0f, 1.0f, -45.0f}, {-1.0f, -1.0f, 135.0f},
    };
    for (const Case& c : cases) {
        // A trail on the stack is fine here only because update, which may delete it, is not
        // called.
        cTrail trail(game.get(), 0.0f, 0.0f);
        trail.extendTo(c.toX, c.toY);
        ASSERT_FALSE(trail.segments.empty());
        EXPECT_NEAR(trail.segments.front().angle, c.angle, 1e-3f) << c.toX << ", " << c.toY;
    }
}

TEST_F(GameTest, ATrailIgnoresPointsThatAreNotNumbersAndLaysABoundedNumberOfPieces) {
    startGame();
    cTrail trail(game.get(), 0.0f, 0.0f);
    // Each bad value is tried as x and as y beside a good 1.0, so a check of just one coordinate
    // would lay pieces or move the end.
    const float nowhere[] = {std::nanf(""), INFINITY, -INFINITY};
    for (float bad : nowhere) {
        trail.extendTo(bad, 1.0f);
        trail.extendTo(1.0f, bad);
    }
    EXPECT_TRUE(trail.segments.empty());
    EXPECT_EQ(trail.lastX, 0.0f);
    EXPECT_EQ(trail.lastY, 0.0f);

    // So far away that a 0.2 step no longer moves the end: one call must still return.
    trail.extendTo(1e30f, 0.0f);
    // One call lays at most 500 pieces, which at 0.2 each would cover just 100 units of the way.
    EXPECT_EQ(trail.segments.size(), 500u);
    trail.extendTo(1e30f, 0.3f);
    // From 1e30 only the 0.3 upwards is left, room for one piece. Had the end stayed where the
    // 500th piece was laid, this call would lay hundreds more.
    EXPECT_EQ(trail.segments.size(), 501u) << "the next call starts where the long jump ended";
}

TEST_F(GameTest, TrailOutlivesItsPiecesOnlyWhileAttached) {
    startGame();
    auto* trail = new cTrail(game.get(), 0.0f, 0.0f);
    trail->extendTo(0.0f, 1.0f);
    // Pieces fade at 0.2 per second from 0.8: gone once below 0, after 4 s.
    for (int i = 0; i < 3; ++i) {
        // Three seconds take the opacity from 0.8 to 0.2; the 1.5 s step below takes it to -0.1,
        // which removes the pieces.
        ASSERT_TRUE(trail->update(1.0f));
    }
    EXPECT_FALSE(trail->segments.empty()) << "after 3 s the pieces are faint, not gone";
    ASSERT_TRUE(trail->update(1.5f));
    EXPECT_TRUE(trail->segments.empty());
    EXPECT_TRUE(trail->update(1.0f)) << "the projectile still flies";
    trail->attached = false;
    // No time passes in this update, so only being let go with no pieces left can end the trail.
    // It must not be used after this.
    EXPECT_FALSE(trail->update(0.0f)) << "let go and empty: the trail has deleted itself";
}

TEST_F(GameTest, ATrailWhoseProjectileEndedAtOnceLeavesInItsNextUpdate) {
    startGame();
    auto* trail = new cTrail(game.get(), 3.0f, 2.0f);
    trail->extendTo(3.1f, 2.0f);
    // The flight covered 0.1, less than the 0.2 spacing, so there is nothing to fade and nothing
    // to wait for.
    EXPECT_TRUE(trail->segments.empty());
    trail->attached = false;
    EXPECT_FALSE(trail->update(0.02f));
}

TEST_F(GameTest, TrailFadeRateComesFromTheSettings) {
    startGame("[Effects]\nTrailFadeRate = 0.4\n");
    EXPECT_FLOAT_EQ(cTrail::settings.trailFadeRate, 0.4f);
    // The settings belong to the class and not to one trail, so the second start has to bring the
    // default back over the 0.4 read by the first.
    stopGame();
    startGame();
    EXPECT_FLOAT_EQ(cTrail::settings.trailFadeRate, 0.2f);
}

TEST_F(GameTest, SmokePuffsLiveUntilTheyHaveFadedOut) {
    startGame();
    struct Kind {
        const char* name;
        int texture;
        float vy, spin, growth, fadeRate;
        float lifetime;   // seconds until the opacity falls below 0
        float finalEdge;  // the puff's edge length by then
    };
    // Opacity starts at 0.7, so lifetime is 0.7 / fadeRate. Size is half the edge, so the edge
    // grows at twice the growth: slow wreck smoke lives 0.7 / 0.15 = 4.67 s and ends 0.5 + 0.6 *
    // 4.67 = 3.3 wide.
    const Kind kinds[] = {
        {"slow wreck smoke", kTextureSmoke, 0.5f, 0.1f, 0.3f, 0.15f, 0.7f / 0.15f,
         0.5f + 0.6f * 0.7f / 0.15f},
        {"fast wreck smoke", kTextureSmoke, 0.5f, 0.1f, 0.3f, 0.3f, 0.7f / 0.3f,
         0.5f + 0.6f * 0.7f / 0.3f},
        {"jet exhaust", kTextureExhaust, -1.0f, 0.0f, 0.0f, 2.5f, 0.28f, 0.5f},
    };
    constexpr float kStep = 0.01f;
    constexpr int kMostSteps = 1000;  // 10 s
    for (const Kind& kind : kinds) {
        auto* puff = new cSmoke(game.get(), 1.0f, 2.0f, 0.0f, kind.vy, kind.texture, kind.spin,
                                kind.growth, kind.fadeRate);
        float lived = 0.0f;
        float edge = 0.0f;
        float risen = 0.0f;
        bool stays = true;
        // Size and height are read before the update, because the puff may not be touched once
        // update has returned false. They are thus the values of its last living moment, and the
        // step that ends it is not counted in lived.
        const auto liveOneStep = [&] {
            edge = 2.0f * puff->size;
            risen = puff->y - 2.0f;
            stays = puff->update(kStep);
            lived += stays ? kStep : 0.0f;
        };
        ASSERT_TRUE(stepUntil([&] { return !stays; }, liveOneStep, kMostSteps,
                              std::string(kind.name) + " to fade out"));
        // Two steps of slack cover the uncounted last step and the rounding of the summed steps.
        EXPECT_NEAR(lived, kind.lifetime, 2 * kStep) << kind.name;
        EXPECT_NEAR(edge, kind.finalEdge, 0.05f) << kind.name;
        EXPECT_NEAR(risen, kind.vy * lived, 0.02f) << kind.name;
    }
}

TEST_F(WindowedGameTest, ASmokePuffDrawsItsPictureOnlyWhereItIs) {
    startGame();
    cSmoke puff(game.get(), 2.0f, 1.0f, 0.0f, 0.0f, kTextureSmoke, 0.0f, 0.0f, 0.0f);
    // Half an edge of 1 spreads the puff over x from 1 to 3, so the point at x = 4 lies well
    // outside it.
    puff.size = 1.0f;
    game->screen.clear();
    puff.draw();
    const auto centre = pixelAt(2.0f, 1.0f);
    // The sum over the three channels can reach 765; a low bar is enough to tell a see-through
    // puff from the cleared black.
    EXPECT_GT(centre[0] + centre[1] + centre[2], 60) << "the puff's middle is drawn";
    const auto beside = pixelAt(4.0f, 1.0f);
    EXPECT_EQ(beside, (std::array<int, 3>{0, 0, 0})) << "nothing is drawn beside it";
}

}  // namespace
