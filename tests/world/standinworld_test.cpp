// A shell flies through the world's interface alone: a stand-in round of a
// hand-built landscape, its own world list and a stepped clock, silent sounds
// and no window. What the shell does there is what it does in a game.
#include "world/standinworld.h"

#include <gtest/gtest.h>

#include <cmath>

#include "entities/blast.h"
#include "entities/shell.h"
#include "entities/worldconstants.h"
#include "world/listeningplayer.h"

namespace {

constexpr int kMostFrames = 100;  // the shell is down long before
constexpr float kBlastSize = 0.3f;
constexpr float kDamage = 40.0f;

class StandInWorldTest : public ::testing::Test {
protected:
    // Both players take part; the target stands at targetX, the shooter far off at x = 8.
    void seatPlayers(float targetX) {
        world.players = {&target, &shooter};
        for (cPlayer* player : world.players) {
            player->newRound();
            player->tank.newRound();
        }
        target.tank.placeAt(targetX);
        shooter.tank.placeAt(8.0f);
    }

    // From (-5, 2) at (3, 2) per second: down on flat ground at x = -5 + 3 t
    // for 2 + 2 t - 5 t^2 = 0, t = 0.2 + sqrt(0.44).
    void fireShell() {
        auto* shell = new cShell(&world, &shooter, -5.0f, 2.0f, 3.0f, 2.0f, world.clock, kBlastSize,
                                 kDamage, false);
        world.append(shell);
        for (int frame = 0; frame < kMostFrames && world.countOf<cShell>() > 0; ++frame) {
            world.step();
        }
        ASSERT_EQ(world.countOf<cShell>(), 0) << "the shell came down";
    }

    static float landingX() { return -5.0f + 3.0f * (0.2f + std::sqrt(0.44f)); }

    cStandInWorld world;
    cListeningPlayer target{&world, 0};
    cListeningPlayer shooter{&world, 1};
};

TEST_F(StandInWorldTest, AShellOnOpenGroundBlowsACraterWhereItLandsAndTellsItsOwner) {
    seatPlayers(5.0f);
    fireShell();

    ASSERT_EQ(world.explosions.size(), 1u);
    const Explosion& blast = world.explosions.front();
    EXPECT_NEAR(blast.x, landingX(), 0.1f);
    EXPECT_NEAR(blast.y, 0.0f, 1e-4f) << "on the ground, not at the end of the frame's step";
    EXPECT_EQ(blast.radius, kBlastSize);
    EXPECT_EQ(blast.damage, kDamage);
    EXPECT_EQ(blast.hitPlayer, kNoTank);
    EXPECT_EQ(blast.sound, cShell::kShellSound);
    EXPECT_FALSE(blast.whiteout);
    EXPECT_EQ(blast.owner, &shooter);

    ASSERT_EQ(shooter.landings.size(), 1u);
    EXPECT_EQ(shooter.landings.front().x, blast.x);
    EXPECT_EQ(shooter.landings.front().y, blast.y);
    EXPECT_EQ(shooter.landings.front().hitPlayer, kNoTank);
    EXPECT_TRUE(target.landings.empty());

    EXPECT_LT(world.terrain->surfaceBelow(blast.x, 1.0f), -0.2f) << "a crater at the landing";
    EXPECT_EQ(world.countOf<cBlast>(), 1);
    EXPECT_EQ(target.tank.health, cTank::kFullHealth) << "both tanks stand out of reach";
    EXPECT_EQ(shooter.tank.health, cTank::kFullHealth);
}

// At x = -2.45 the shell comes down through the tank before it reaches the
// ground: the tank takes the whole damage and its player's index is reported.
TEST_F(StandInWorldTest, AShellThatMeetsATankOnItsWayDownStrikesThatTank) {
    seatPlayers(-2.45f);
    fireShell();

    ASSERT_EQ(world.explosions.size(), 1u);
    const Explosion& blast = world.explosions.front();
    EXPECT_EQ(blast.hitPlayer, 0);
    EXPECT_GT(blast.y, 0.0f) << "above the ground, on the tank";
    EXPECT_LT(blast.x, landingX());
    EXPECT_FLOAT_EQ(target.tank.health, cTank::kFullHealth - kDamage);
    EXPECT_EQ(shooter.tank.health, cTank::kFullHealth);
    ASSERT_EQ(shooter.landings.size(), 1u);
    EXPECT_EQ(shooter.landings.front().hitPlayer, 0);
}

}  // namespace
