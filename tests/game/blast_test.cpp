// Explosions: the damage a blast deals with its falloff, the kills it
// credits and the end of the round it may bring, and the fireball and white
// flash it leaves, which fade and go.
#include "entities/blast.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/soundentity.h"
#include "gamefixture.h"
#include "platform/assetslots.h"
#include "roundsupport.h"

namespace {

// Sets off explosions at chosen points over flat ground and checks what they change: health,
// credited kills, the count of living tanks, the round's mode and timer, the terrain and the
// entity list. The fixture starts a game and puts it into round play; tanks are added after that,
// since adding one writes to the running game. The damage tests read their results straight after
// the explosion, without running a frame. The fade test steps the clock instead, and the drawing
// test reads back pixels of a blast it draws itself.
constexpr float kGroundLevel = -2.0f;
constexpr float kDamage = 40.0f;
constexpr float kTolerance = 1e-3f;
// A tank of the default size 0.25 standing this far down has its body's
// centre at height 0.
constexpr float kCentreOnZero = -0.125f;
// Added to a blast's radius, this gives the distance from the body's centre at which damage ends,
// so even a blast of radius 0 reaches 0.1875.
constexpr float kTankReach = 0.1875f;  // 0.75 of the default size
// 1/64 is a power of two, so adding up steps brings no rounding error and a frame count times
// kStep is the exact time waited.
constexpr double kStep = 1.0 / 64.0;   // frames that keep the clock exact
// 20 * 64 = 1280 frames are 20 simulated seconds; the slowest fade below needs 0.8 / 0.1 = 8
// seconds, about 512 frames.
constexpr int kMostFrames = 20 * 64;   // longer than any fade here

class BlastTest : public GameTest {
protected:
    explicit BlastTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}
    // Has to run before addTankAt, which works on the game made here. The mode is set by hand so
    // that a blast can be seen to turn RoundPlay into RoundEnd.
    void begin(const std::string& options = "") {
        startGame(options);
        layFlatGround(*game, kGroundLevel);
        game->mode = GameMode::RoundPlay;
    }

    // Counts the tank into tanksAlive itself, as the end-of-round checks depend on that number.
    // The order of the calls matters too: the kill test picks its shooter by index and expects the
    // kills in player order.
    cScriptedPlayer& addTankAt(float x, float y = kCentreOnZero) {
        cScriptedPlayer& player = addScriptedPlayer(*game);
        player.tank.x = x;
        player.tank.y = y;
        game->tanksAlive += 1;
        return player;
    }

    // Gives the first blast in the entity list, or null once there is none, so a caller that
    // dereferences the result unchecked must know that a blast is still there.
    cBlast* onlyBlast() const {
        for (cEntity* entity : game->entities) {
            if (auto* blast = dynamic_cast<cBlast*>(entity)) {
                return blast;
            }
        }
        return nullptr;
    }
};

using WindowedBlastTest = Windowed<BlastTest>;

TEST_F(BlastTest, DamageFallsOffWithTheSquareOfTheDistanceAndEndsAtTheReach) {
    begin();
    cScriptedPlayer& target = addTankAt(0.0f);
    struct Case {
        const char* name;
        float radius;
        float centreX;  // of the tank's body, at height 0; the blast is at (0, 0)
        float damageTaken;
    };
    // With radius 0.3125 the reach R is 0.5.
    const Case cases[] = {
        {"exactly at the reach", 0.3125f, 0.5f, 0.0f},
        {"just inside the reach", 0.3125f, 0.499f, kDamage * (1.0f - 0.499f * 0.499f / 0.25f)},
        {"halfway", 0.3125f, 0.25f, kDamage * 0.75f},
        {"at the centre", 0.3125f, 0.0f, kDamage},
        {"beyond the reach", 0.3125f, 2.0f, 0.0f},
        {"radius 0 still reaches the body", 0.0f, 0.1f,
         kDamage * (1.0f - 0.01f / (kTankReach * kTankReach))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, so that the loss measured below comes from one blast and not
        // from the sum of several.
        target.tank.health = cTank::kFullHealth;
        target.tank.x = c.centreX;
        // With -1 no tank counts as struck directly, so the loss is the falloff alone, damage * (1
        // - d * d / (R * R)): halfway that is 40 * (1 - 0.0625 / 0.25) = 30. The target is also
        // the shooter, so its own blast must not spare it.
        game->explode(0.0f, 0.0f, c.radius, kDamage, -1, kSoundShellDeath, false, &target);
        EXPECT_NEAR(cTank::kFullHealth - target.tank.health, c.damageTaken, kTolerance);
        // Where no damage is due the health must match exactly, since the tolerance would hide a
        // tiny loss. Just inside the reach the loss is about 0.16, well above the tolerance.
        if (c.damageTaken == 0.0f) {
            EXPECT_EQ(target.tank.health, cTank::kFullHealth) << "not even a trace of damage";
        } else {
            EXPECT_LT(target.tank.health, cTank::kFullHealth);
        }
    }
}

TEST_F(BlastTest, ATankStruckDirectlyTakesTheFullDamageWhereverItStands) {
    begin();
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    cScriptedPlayer& struck = addTankAt(0.0f);
    struct Case {
        const char* name;
        float tankX;
    };
    // At the centre the full damage is all it takes: no share of the blast on top.
    const Case cases[] = {{"far from the blast", 6.0f}, {"at the blast's centre", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struck.tank.health = cTank::kFullHealth;
        struck.tank.x = c.tankX;
        // The reach is 0.3 + 0.1875 = 0.4875, so at x = 6 the falloff alone would give nothing,
        // yet the struck tank loses 40. At the centre the falloff would give another 40, and a
        // total loss of 80 would show that both were applied.
        game->explode(0.0f, 0.0f, 0.3f, kDamage, struck.index, kSoundShellDeath, false, &shooter);
        EXPECT_FLOAT_EQ(struck.tank.health, cTank::kFullHealth - kDamage);
        EXPECT_FLOAT_EQ(shooter.tank.health, cTank::kFullHealth);
    }
}

TEST_F(BlastTest, AnExplosionCutsACraterThenAddsItsFireballAndItsSound) {
    begin();
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // Taken after the tank is added, so that the two extra entries found below are the explosion's
    // own.
    const std::size_t before = game->entities.size();
    game->explode(0.0f, kGroundLevel, 1.0f, kDamage, -1, kSoundShellDeath, true, &shooter);
    EXPECT_NEAR(game->terrain->surfaceBelow(0.0f, 0.0f), kGroundLevel - 1.0f, kTolerance)
        << "the crater's deepest point under the centre";
    ASSERT_EQ(game->entities.size(), before + 2);
    // The order is part of the check: the blast comes second to last and the sound last. The size
    // assertion before this makes sure there are two entries to step back over.
    auto* blast = dynamic_cast<cBlast*>(*std::prev(game->entities.end(), 2));
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(dynamic_cast<cSoundEntity*>(game->entities.back()), nullptr);
    EXPECT_FLOAT_EQ(blast->x, 0.0f);
    EXPECT_FLOAT_EQ(blast->y, kGroundLevel);
    EXPECT_FLOAT_EQ(blast->radius, 1.0f);
    EXPECT_FLOAT_EQ(blast->alpha, cBlast::kStartAlpha);
    EXPECT_TRUE(blast->whiteout);
    EXPECT_FLOAT_EQ(blast->whiteoutAlpha, 1.0f);
}

TEST_F(BlastTest, TwoTanksDestroyedByOneBlastAreBothCreditedAndEndTheRoundOnce) {
    struct Case {
        const char* name;
        int players;
        int shooter;
    };
    const Case cases[] = {{"the shooter stands clear", 3, 2}, {"the shooter is caught too", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopGame();
        begin();
        cScriptedPlayer& first = addTankAt(-0.1f);
        cScriptedPlayer& second = addTankAt(0.1f);
        // At x = 8 this tank is far outside the reach of 1.1875, so it survives and, as player 2,
        // is the shooter who stands clear.
        if (c.players == 3) {
            addTankAt(8.0f);
        }
        cPlayer& shooter = *game->players[c.shooter];
        // Each tank is 0.1 from the centre, so its damage is about 200 * (1 - 0.01 / 1.41) =
        // 198.6. In the second case the shooter is the first tank, whose own wreck then counts
        // among its two kills.
        game->explode(0.0f, 0.0f, 1.0f, 200.0f, -1, kSoundShellDeath, false, &shooter);

        ASSERT_EQ(shooter.killCount, 2);
        EXPECT_EQ(shooter.kills[0], &first) << "credited in the order of the players";
        EXPECT_EQ(shooter.kills[1], &second);
        EXPECT_EQ(game->tanksAlive, c.players - 2);
        EXPECT_EQ(game->mode, GameMode::RoundEnd);
        EXPECT_FLOAT_EQ(game->modeTimer, 5.0f);

        // Later blasts on the wrecks neither credit them again nor restart the end.
        game->modeTimer = 3.0f;
        // The timer was moved from 5 to 3 beforehand, so an end of round started a second time
        // would show as a jump back to 5.
        game->explode(0.0f, 0.0f, 1.0f, 200.0f, -1, kSoundShellDeath, false, &shooter);
        EXPECT_EQ(shooter.killCount, 2);
        EXPECT_EQ(game->tanksAlive, c.players - 2);
        EXPECT_EQ(game->mode, GameMode::RoundEnd);
        EXPECT_FLOAT_EQ(game->modeTimer, 3.0f);
    }
}

TEST_F(BlastTest, AFireballAndItsWhiteFlashFadeAtTheirSetRates) {
    struct Case {
        const char* name;
        std::string options;
        double fireballLife, whiteoutLife;  // seconds
    };
    const Case cases[] = {
        {"defaults", "", 0.8 / 0.1, 1.0 / 0.6},
        {"from the settings", "[Effects]\nBlastFadeRate = 0.4\nWhiteoutFadeRate = 2\n", 0.8 / 0.4,
         1.0 / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopGame();
        begin(c.options);
        // The blast leaves the game's list once it has faded, so the test keeps no pointer to it
        // and looks it up anew each time.
        game->entities.push_back(
            new cBlast(game.get(), 0.0f, 0.0f, 1.0f, cBlast::kStartAlpha, true));
        // The unchecked onlyBlast() relies on the flash ending before the fireball: about 1.67
        // against 8 seconds by default, 0.5 against 2 with the settings.
        ASSERT_TRUE(runUntil([&] { return !onlyBlast()->whiteout; }, kMostFrames,
                             "the white flash to fade", kStep));
        // Saved before the next wait, because framesWaited then stands for that wait alone; the
        // fireball's whole life is the sum of the two.
        const double whiteoutEnded = framesWaited * kStep;
        EXPECT_LT(onlyBlast()->whiteoutAlpha, 0.0f);
        ASSERT_TRUE(runUntil([&] { return countOf<cBlast>(*game) == 0; }, kMostFrames,
                             "the fireball to fade", kStep));
        const double elapsed = whiteoutEnded + framesWaited * kStep;
        // Two frames of slack are allowed because an opacity of exactly 0 does not end a fade yet:
        // at a rate of 2 the flash reaches 0 after 32 frames and goes below it on the 33rd.
        EXPECT_NEAR(elapsed, c.fireballLife, 2 * kStep) << "gone once its opacity is below 0";
        EXPECT_NEAR(whiteoutEnded, c.whiteoutLife, 2 * kStep);
    }
}

TEST_F(WindowedBlastTest, AFireballIsDrawnAtItsPlaceAndANukesWhiteCoversTheView) {
    begin();
    // A local blast that never enters the entity list: it is drawn by direct calls, and no frame
    // runs in between that could fade it.
    cBlast blast(game.get(), 2.0f, 1.0f, 2.0f, cBlast::kStartAlpha, false);
    game->screen.clear();
    blast.draw();
    const auto centre = pixelAt(2.0f, 1.0f);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 60) << "the fireball's middle is drawn";
    EXPECT_EQ(pixelAt(-9.0f, -7.0f), (std::array<int, 3>{0, 0, 0})) << "far from it, nothing";

    blast.whiteout = true;
    game->screen.clear();
    blast.draw();
    EXPECT_EQ(pixelAt(-9.0f, -7.0f), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixelAt(9.0f, 7.0f), (std::array<int, 3>{255, 255, 255}));
    // State left changed by draw() would carry over into whatever is drawn next, so depth testing
    // must be on and blending and texturing off afterwards.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
