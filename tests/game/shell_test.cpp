// Shells in flight: the parabola from the clock, leaving the field at its
// sides, coming down on the ground or on a tank, and what each landing
// leaves in the world, on flat hand-laid ground with scripted players.
#include "entities/shell.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/blast.h"
#include "entities/soundentity.h"
#include "entities/trail.h"
#include "gamefixture.h"
#include "platform/assetslots.h"
#include "roundsupport.h"
#include "soundrecording.h"

namespace {

constexpr float kGroundLevel = -2.0f;
constexpr float kFieldEdge = 10.0f;  // the hand-laid ground's half-width
constexpr float kShellBlast = 0.5f;
constexpr float kShellDamage = 40.0f;
constexpr float kNukeBlast = 3.0f;
constexpr float kNukeDamage = 90.0f;
constexpr float kTolerance = 1e-4f;

class ShellTest : public GameTest {
protected:
    explicit ShellTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}
    void SetUp() override {
        startGame();
        layGround();
        game->mode = GameMode::RoundPlay;
    }

    void TearDown() override { delete inFlight; }

    // Flat ground at y = -2 from one side of the field to the other.
    void layGround() { layFlatGround(*game, kGroundLevel); }

    cScriptedPlayer& addTankAt(float x) {
        cScriptedPlayer& player = addScriptedPlayer(*game);
        player.tank.placeAt(x);
        game->tanksAlive += 1;
        return player;
    }

    // A shell fired now, kept out of the world list so that the test moves
    // the clock and updates it by hand.
    cShell* launch(cPlayer& owner, float x, float y, float vx, float vy, bool isNuke = false) {
        delete inFlight;
        inFlight = new cShell(game.get(), &owner, x, y, vx, vy, game->now,
                              isNuke ? kNukeBlast : kShellBlast,
                              isNuke ? kNukeDamage : kShellDamage, isNuke);
        return inFlight;
    }

    // Updates the shell in flight at this clock reading; false once it has
    // come down (and deleted itself).
    bool flyAt(float now) {
        game->now = now;
        if (inFlight->update(0.02f)) {
            return true;
        }
        inFlight = nullptr;
        return false;
    }

    // The fireball of the explosion and the sound appended right after it.
    std::pair<cBlast*, cSoundEntity*> lastExplosion() const {
        for (auto entity = game->entities.rbegin(); entity != game->entities.rend(); ++entity) {
            if (auto* blast = dynamic_cast<cBlast*>(*entity)) {
                auto* sound = entity == game->entities.rbegin()
                                  ? nullptr
                                  : dynamic_cast<cSoundEntity*>(*std::prev(entity));
                return {blast, sound};
            }
        }
        return {nullptr, nullptr};
    }

    cShell* inFlight = nullptr;
};

using WindowedShellTest = Windowed<ShellTest>;

TEST_F(ShellTest, AShellThatReachesEitherSideOfTheFieldLeavesWithoutABlast) {
    cScriptedPlayer& shooter = addTankAt(-5.0f);
    struct Case {
        const char* name;
        float startX, vx;
        float exitX;  // where the shell is half a second after launch, at height 0
        bool leaves;
    };
    const Case cases[] = {
        {"exactly on the right edge", 9.0f, 2.0f, kFieldEdge, true},
        {"exactly on the left edge", -9.0f, -2.0f, -kFieldEdge, true},
        {"well past the right edge", 9.0f, 4.0f, 11.0f, true},
        {"just inside the right edge", 9.0f, 1.96f, 9.98f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shooter.landings.clear();
        game->now = 0.0f;
        cShell* shell = launch(shooter, c.startX, 0.0f, c.vx, 2.5f);
        cTrail* trail = shell->trail;
        ASSERT_TRUE(flyAt(0.0f));
        EXPECT_EQ(flyAt(0.5f), !c.leaves);
        if (!c.leaves) {
            EXPECT_TRUE(shooter.landings.empty());
            EXPECT_TRUE(trail->attached);
            continue;
        }
        ASSERT_EQ(shooter.landings.size(), 1u);
        EXPECT_NEAR(shooter.landings[0].x, c.exitX, kTolerance);
        EXPECT_NEAR(shooter.landings[0].y, 0.0f, kTolerance);
        EXPECT_EQ(shooter.landings[0].hitPlayer, -1);
        EXPECT_EQ(countOf<cBlast>(*game), 0);
        EXPECT_EQ(countOf<cSoundEntity>(*game), 0);
        EXPECT_FALSE(trail->attached);
        EXPECT_LE(std::fabs(trail->lastX - c.exitX), cTrail::kSpacing + kTolerance)
            << "the trail is laid up to the exit";
    }
    EXPECT_FLOAT_EQ(shooter.tank.health, cTank::kFullHealth);
}

TEST_F(ShellTest, AShellComesDownWhereItsPathMeetsTheGround) {
    cScriptedPlayer& shooter = addTankAt(-6.0f);
    cShell* shell = launch(shooter, 0.0f, 1.0f, 2.0f, 0.0f);
    cTrail* trail = shell->trail;
    ASSERT_TRUE(flyAt(0.0f));
    ASSERT_TRUE(flyAt(0.5f)) << "at (1, -0.25) the shell is still above the ground";
    ASSERT_FALSE(flyAt(1.0f)) << "the step to (2, -4) passes through the ground";

    // The chord from (1, -0.25) to (2, -4) meets y = -2 at x = 1 + 1.75 / 3.75.
    const float hitX = 1.0f + 1.75f / 3.75f;
    ASSERT_EQ(shooter.landings.size(), 1u);
    EXPECT_NEAR(shooter.landings[0].x, hitX, kTolerance);
    EXPECT_NEAR(shooter.landings[0].y, kGroundLevel, kTolerance);
    EXPECT_EQ(shooter.landings[0].hitPlayer, -1);

    auto [blast, sound] = lastExplosion();
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(sound, nullptr);
    EXPECT_NEAR(blast->x, hitX, kTolerance);
    EXPECT_NEAR(blast->y, kGroundLevel, kTolerance);
    EXPECT_FLOAT_EQ(blast->radius, kShellBlast);
    // The slices are a unit wide, so the crater shows as a shallow dip.
    EXPECT_LT(game->terrain->surfaceBelow(hitX, 0.0f), kGroundLevel - 0.05f)
        << "a crater under the landing point";

    EXPECT_FALSE(trail->attached);
    EXPECT_LE(std::hypot(trail->lastX - hitX, trail->lastY - kGroundLevel),
              cTrail::kSpacing + kTolerance)
        << "the trail ends at the landing point";
    EXPECT_FLOAT_EQ(shooter.tank.health, cTank::kFullHealth);
}

TEST_F(ShellTest, AShellCanHitTheTankThatFiredItAndDealsItsFullDamage) {
    cScriptedPlayer& bystander = addTankAt(-8.0f);
    cScriptedPlayer& shooter = addTankAt(0.0f);
    struct Case {
        const char* name;
        bool isNuke;
        float radius, damage;
    };
    const Case cases[] = {{"shell", false, kShellBlast, kShellDamage},
                          {"nuke", true, kNukeBlast, kNukeDamage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layGround();
        shooter.tank.health = cTank::kFullHealth;
        shooter.landings.clear();
        // Dropped from above the tank's roof: at t = 0.25 it is at -1.3125, above
        // the tank, and at t = 0.4375 at -1.95703125, inside it above the ground.
        game->now = 0.0f;
        cShell* shell = launch(shooter, 0.0f, -1.0f, 0.0f, 0.0f, c.isNuke);
        cTrail* trail = shell->trail;
        ASSERT_TRUE(flyAt(0.25f));
        ASSERT_FALSE(flyAt(0.4375f));
        const float shellY = -1.0f - 5.0f * 0.4375f * 0.4375f;

        ASSERT_EQ(shooter.landings.size(), 1u);
        EXPECT_NEAR(shooter.landings[0].x, 0.0f, kTolerance);
        EXPECT_NEAR(shooter.landings[0].y, shellY, kTolerance);
        EXPECT_EQ(shooter.landings[0].hitPlayer, shooter.index);
        // The blast centre is a little off the body's centre, which would cost
        // some of the damage if the hit did not count in full.
        EXPECT_FLOAT_EQ(shooter.tank.health, cTank::kFullHealth - c.damage);
        EXPECT_FLOAT_EQ(bystander.tank.health, cTank::kFullHealth);

        auto [blast, sound] = lastExplosion();
        ASSERT_NE(blast, nullptr);
        EXPECT_NEAR(blast->x, 0.0f, kTolerance);
        EXPECT_NEAR(blast->y, shellY, kTolerance) << "at the shell, not where it crossed the roof";
        EXPECT_FLOAT_EQ(blast->radius, c.radius);
        EXPECT_EQ(blast->whiteout, c.isNuke);
        EXPECT_FALSE(trail->attached);
    }
}

TEST_F(ShellTest, AStepThroughATankIntoTheGroundExplodesOnTheGround) {
    cScriptedPlayer& shooter = addTankAt(0.0f);
    launch(shooter, 0.0f, -1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(flyAt(0.0f));
    ASSERT_FALSE(flyAt(1.0f)) << "one step from -1 to -6 crosses the tank and the ground";
    ASSERT_EQ(shooter.landings.size(), 1u);
    EXPECT_EQ(shooter.landings[0].hitPlayer, -1);
    EXPECT_NEAR(shooter.landings[0].y, kGroundLevel, kTolerance);
    EXPECT_LT(shooter.tank.health, cTank::kFullHealth);
    EXPECT_GT(shooter.tank.health, cTank::kFullHealth - kShellDamage)
        << "the tank nearby takes a share, not the full damage of a hit";
}

TEST_F(ShellTest, AShellsPositionFollowsTheClockFromItsLaunchPoint) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    game->now = 3.25f;
    cShell* shell = launch(shooter, 1.0f, 1.0f, 3.0f, 4.0f);
    ASSERT_TRUE(flyAt(3.25f));
    EXPECT_FLOAT_EQ(shell->x, 1.0f) << "in its first update the shell stays at the launch point";
    EXPECT_FLOAT_EQ(shell->y, 1.0f);
    EXPECT_TRUE(shell->trail->segments.empty());

    struct Point {
        float now, x, y;
    };
    // x = 1 + 3 t, y = 1 + t (4 - 5 t), t since the launch, however far apart the updates.
    const Point points[] = {{3.5f, 1.75f, 1.6875f}, {3.75f, 2.5f, 1.75f}, {4.25f, 4.0f, 0.0f}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.now);
        ASSERT_TRUE(flyAt(p.now));
        EXPECT_NEAR(shell->x, p.x, kTolerance);
        EXPECT_NEAR(shell->y, p.y, kTolerance);
    }
    EXPECT_TRUE(shooter.landings.empty());
}

TEST_F(WindowedShellTest, ANukeWhitesOutAndSoundsTheNukeAShellNeither) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    struct Case {
        const char* name;
        bool isNuke;
        int soundSlot;
    };
    const Case cases[] = {{"shell", false, kSoundShellDeath}, {"nuke", true, kSoundNuke}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->now = 0.0f;
        launch(shooter, 2.0f, 0.0f, 0.0f, 0.0f, c.isNuke);
        ASSERT_FALSE(flyAt(1.0f));
        auto [blast, sound] = lastExplosion();
        ASSERT_NE(blast, nullptr);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(blast->whiteout, c.isNuke);
        const cSoundEntity reference(game.get(), c.soundSlot, false);
        EXPECT_EQ(recordingOf(sound->source), recordingOf(reference.source));
    }
}

TEST_F(WindowedShellTest, AShellIsDrawnWhereItIsAndLeavesTheStandardState) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // Pixel (320, 240) of the 640 x 480 window is centred on (1/64, 1/64); the
    // triangle's point lies a little above that, so the pixel is well inside it.
    cShell* shell = launch(shooter, 0.015625f, 0.020625f, 0.0f, 0.0f);
    game->screen.clear();
    shell->draw();
    EXPECT_EQ(pixelAt(0.015625f, 0.015625f), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixelAt(0.5f, 0.015625f), (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
