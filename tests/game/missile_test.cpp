// Missiles in flight and the launcher that fires them: powered flight along
// the heading, steering with the owner's gun controls, burn-out and the fall,
// leaving the field, coming down on the ground or on a tank, the engine's
// sound, the five a round the launcher loads, and the settings they read, on
// flat hand-laid ground with scripted players.
#include "entities/missile.h"

#include <AL/al.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/blast.h"
#include "entities/soundentity.h"
#include "entities/trail.h"
#include "gamefixture.h"
#include "platform/angles.h"
#include "platform/assetslots.h"
#include "platform/audio.h"
#include "platform/inifile.h"
#include "platform/inputlayouts.h"
#include "roundsupport.h"
#include "soundrecording.h"
#include "support/scopedsettings.h"
#include "support/scratchfolder.h"
#include "weapons/missileweapon.h"
#include "weapons/shellweapon.h"

namespace {

constexpr float kGroundLevel = -2.0f;
constexpr float kBlast = 0.5f;
constexpr float kDamage = 40.0f;
constexpr float kStep = 0.02f;
constexpr float kTolerance = 1e-4f;

// Flies one missile at a time over flat ground. The fixture owns it through inFlight, while its
// trail lives in the world list. A missile advances by the step passed to it and not by the clock,
// so these tests leave game->now alone.
class MissileTest : public GameTest {
protected:
    explicit MissileTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}
    void SetUp() override {
        startGame();
        layFlatGround(*game, kGroundLevel);
        game->mode = GameMode::RoundPlay;
    }

    // Clears up a missile that a test left flying; after one that has gone the pointer is null and
    // nothing happens.
    void TearDown() override { delete inFlight; }

    cScriptedPlayer& addTankAt(float x) {
        cScriptedPlayer& player = addScriptedPlayer(*game);
        player.tank.placeAt(x);
        game->tanksAlive += 1;
        return player;
    }

    // A missile kept out of the world list (its trail is in it), so that the
    // test updates it by hand.
    cMissile* launch(cPlayer& owner, float x, float y, float heading) {
        // One missile at a time: launching deletes the one before, so older missile pointers are
        // dead after this call. Headings are in degrees, 0 straight up, 90 to the left and -90 to
        // the right.
        delete inFlight;
        inFlight = new cMissile(game.get(), &owner, x, y, heading, kBlast, kDamage);
        return inFlight;
    }

    // One update of the missile in flight; false once it has gone (and deleted itself).
    bool fly(float dt = kStep) {
        // On false the missile has deleted itself, so the pointer is cleared and must not be used
        // until the next launch. Copies held by the test are dead as well.
        if (inFlight->update(dt)) {
            return true;
        }
        inFlight = nullptr;
        return false;
    }

    // Updates until the missile has gone, at most this many times; true if it went.
    bool flyUntilGone(int most) {
        // The limit turns a missile that never comes down into a failed check instead of an
        // endless loop.
        for (int i = 0; i < most; ++i) {
            if (!fly()) {
                return true;
            }
        }
        return false;
    }

    // Null, or a missile that this fixture must delete.
    cMissile* inFlight = nullptr;
};

using WindowedMissileTest = Windowed<MissileTest>;

// The velocity the missile has along a heading: its speed, one less climbing
// straight up and one more diving straight down.
void expectVelocityAlong(const cMissile& missile, float heading) {
    const float angle = radians(heading);
    // With the default speed of 9, heading 0 gives 9 - 1 = 8 upwards, 180 gives 9 + 1 = 10
    // downwards, and 90 gives the plain 9 to the left. The minus before the sine is there because
    // positive headings turn left, towards negative x.
    const float along = cMissile::settings.speed - std::cos(angle);
    EXPECT_NEAR(missile.vx, -std::sin(angle) * along, kTolerance);
    EXPECT_NEAR(missile.vy, std::cos(angle) * along, kTolerance);
}

TEST_F(MissileTest, AMissileHasTheVelocityOfItsHeadingFromTheMomentItIsBuilt) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // Up, left, down, right and one slanted heading, checked before any update, so the constructor
    // alone has to set the velocity.
    const float headings[] = {0.0f, 90.0f, 180.0f, -90.0f, 30.0f};
    for (float heading : headings) {
        SCOPED_TRACE(heading);
        const cMissile* missile = launch(shooter, 0.0f, 2.0f, heading);
        expectVelocityAlong(*missile, heading);
        EXPECT_FLOAT_EQ(missile->turnRate, 0.0f);
        EXPECT_FLOAT_EQ(missile->fuel, cMissile::settings.fuel);
    }
}

TEST_F(MissileTest, WithNoFuelAMissileTakesOnePoweredStepThenFallsFromItsLastVelocity) {
    // In place before the launch, because the missile takes its fuel from the settings when it is
    // built.
    const ScopedSettings noFuel(cMissile::settings, MissileSettings{.fuel = 0.0f});
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    shooter.held[kGunLeft] = true;  // steering only works while the engine does
    // Straight down: the powered step covers speed + 1 per second.
    cMissile* missile = launch(shooter, 2.0f, 3.0f, 180.0f);
    // A fuel of 0 still counts as powered; the engine stops when the fuel drops below 0, here to
    // -0.02 at the end of this step.
    ASSERT_TRUE(fly());
    EXPECT_NEAR(missile->y, 3.0f - (cMissile::settings.speed + 1.0f) * kStep, kTolerance);
    // Holding left for one step gives a turn rate of 300 * 0.02 = 6 degrees a second, so the
    // heading becomes 180.12. The velocity kept for the fall follows this new heading, not the one
    // the step began with.
    const float headingAtBurnOut = missile->heading;
    EXPECT_GT(headingAtBurnOut, 180.0f) << "steered in its one powered step";
    EXPECT_LT(missile->fuel, 0.0f);
    expectVelocityAlong(*missile, headingAtBurnOut);
    EXPECT_FALSE(missile->trail->attached);
    // A handle of 0 stands for no engine sound.
    EXPECT_EQ(missile->engineSound, 0u);

    // Falling: the last velocity, with gravity, and no more steering.
    float expectedX = missile->x;
    float expectedY = missile->y;
    float fallSpeedY = missile->vy;
    const float fallSpeedX = missile->vx;
    // Counted after burn-out, so the falling steps must leave the number of trail segments
    // unchanged.
    const std::size_t laid = missile->trail->segments.size();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(fly());
        // The position moves with the old velocity before gravity changes it. From 2.8 the missile
        // falls to 2.6 and then, at 10.2 a second, to 2.396. The other order would shift each step
        // by 10 * 0.02 * 0.02 = 0.004, far outside the tolerance.
        expectedX += fallSpeedX * kStep;
        expectedY += fallSpeedY * kStep;
        fallSpeedY -= 10.0f * kStep;
        EXPECT_NEAR(missile->x, expectedX, kTolerance);
        EXPECT_NEAR(missile->y, expectedY, kTolerance);
        EXPECT_NEAR(missile->vy, fallSpeedY, kTolerance);
        // The left control is still held here, so a heading that stays the same shows that
        // steering ended with the engine.
        EXPECT_FLOAT_EQ(missile->heading, headingAtBurnOut);
    }
    EXPECT_EQ(missile->trail->segments.size(), laid) << "a falling missile lays no trail";
}

TEST_F(MissileTest, AMissileThatReachesEitherSideOfTheFieldVanishesWithoutABlast) {
    cScriptedPlayer& shooter = addTankAt(-5.0f);
    struct Case {
        const char* name;
        float startX;
        float heading;
        float fallSpeed;  // burnt out and falling sideways at this speed; 0 while powered
        bool leaves;
    };
    // Just above the ground, where a blast would leave its crater.
    const Case cases[] = {
        {"powered past the right edge", 9.9f, -90.0f, 0.0f, true},
        {"powered past the left edge", -9.9f, 90.0f, 0.0f, true},
        {"falling exactly onto the right edge", 9.5f, -90.0f, 2.0f, true},
        {"falling exactly onto the left edge", -9.5f, 90.0f, -2.0f, true},
        {"falling to just inside the right edge", 9.49f, -90.0f, 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMissile* missile = launch(shooter, c.startX, kGroundLevel + 0.1f, c.heading);
        cTrail* trail = missile->trail;
        float dt = kStep;
        if (c.fallSpeed != 0.0f) {
            // Puts the missile into the burnt-out state by hand: fuel below 0, a sideways velocity
            // of its own and the trail let go. The quarter-second step then makes the arrival at
            // the edge exact, and as the position moves before gravity acts it stays 0.1 above the
            // ground.
            missile->fuel = -1.0f;
            missile->vx = c.fallSpeed;
            missile->vy = 0.0f;
            trail->attached = false;
            dt = 0.25f;
        }
        EXPECT_EQ(fly(dt), !c.leaves);
        // The missile that stays inside has nothing more to show; the next launch or TearDown
        // deletes it.
        if (!c.leaves) {
            continue;
        }
        EXPECT_FALSE(trail->attached);
        EXPECT_EQ(countOf<cBlast>(*game), 0);
        EXPECT_EQ(countOf<cSoundEntity>(*game), 0);
        // A point 0.2 inside the edge the missile left by. A blast of radius 0.5 at the edge would
        // have lowered the ground there.
        const float nearEdge = c.startX > 0.0f ? 9.8f : -9.8f;
        EXPECT_FLOAT_EQ(game->terrain->surfaceBelow(nearEdge, 0.0f), kGroundLevel) << "no crater";
    }
    EXPECT_TRUE(shooter.landings.empty()) << "a missile reports no landing";
}

TEST_F(MissileTest, TheOwnersGunControlsSteerTheMissileWhetherItsTankLivesOrNot) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    addTankAt(8.0f);
    struct Case {
        const char* name;
        bool left, right;
        float heading;  // after five steps: 6 + 12 + 18 + 24 + 30 degrees a second, 0.02 s each
    };
    const Case cases[] = {
        {"Rotate Gun Left turns it to the left", true, false, 1.8f},
        {"Rotate Gun Right turns it to the right", false, true, -1.8f},
        {"both at once keep it straight", true, true, 0.0f},
        {"neither keeps it straight", false, false, 0.0f},
    };
    // The living tank comes first, since the damage that wrecks it is not undone for a second
    // pass.
    for (bool wrecked : {false, true}) {
        if (wrecked) {
            // Twice the full health, so one blow is sure to destroy the tank.
            shooter.tank.takeDamage(2.0f * cTank::kFullHealth);
            ASSERT_TRUE(shooter.tank.destroyed);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wrecked ? ", tank destroyed" : ", tank alive"));
            // Both controls are written for each case, so that none stays held from the case
            // before.
            shooter.held[kGunLeft] = c.left;
            shooter.held[kGunRight] = c.right;
            // A fresh missile starts with turn rate 0. While a control is held the rate changes by
            // 6 a step before the heading uses it, which is why the sum begins at 6 and reaches 90
            // * 0.02 = 1.8 degrees.
            cMissile* missile = launch(shooter, 0.0f, 2.0f, 0.0f);
            for (int i = 0; i < 5; ++i) {
                ASSERT_TRUE(fly());
            }
            EXPECT_NEAR(missile->heading, c.heading, kTolerance);
        }
    }
}

TEST_F(MissileTest, TheTurnGrowsToItsLimitAndDiesAwayThreeTimesAsFastWithoutTurningBack) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    struct Case {
        const char* name;
        int control;
        float limit;
    };
    // The limit carries the sign of the turn: positive to the left, negative to the right.
    const Case cases[] = {{"left", kGunLeft, cMissile::kMaxTurnRate},
                          {"right", kGunRight, -cMissile::kMaxTurnRate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMissile* missile = launch(shooter, 0.0f, 2.0f, 0.0f);
        shooter.held[c.control] = true;
        // 500 / 300 is 1.67 s: the limit is reached in the 84th step of 0.02 s.
        for (int i = 1; i <= 100; ++i) {
            const float headingBefore = missile->heading;
            ASSERT_TRUE(fly());
            ASSERT_LE(std::fabs(missile->turnRate), cMissile::kMaxTurnRate);
            // After 83 steps the rate is 83 * 6 = 498, still short of 500; the 84th would make it
            // 504 and is cut to 500.
            if (i == 83) {
                EXPECT_LT(std::fabs(missile->turnRate), cMissile::kMaxTurnRate);
            }
            if (i > 84) {
                EXPECT_FLOAT_EQ(missile->turnRate, c.limit);
                // At the limit each step turns the missile by 500 * 0.02 = 10 degrees. The
                // tolerance is wider here because the heading has grown to hundreds of degrees,
                // where a float resolves less finely.
                EXPECT_NEAR(missile->heading - headingBefore, c.limit * kStep, 1e-3f);
            }
        }
        // Letting go takes 18 degrees a second off each step: 0 in the 28th.
        shooter.held[c.control] = false;
        for (int i = 1; i <= 28; ++i) {
            ASSERT_TRUE(fly());
            // The product is negative when the rate has the opposite sign to the limit, so a
            // single check serves both directions. After 27 steps 500 - 486 = 14 is left; the 28th
            // would lead to -4 and must stop at 0 instead.
            ASSERT_GE(missile->turnRate * c.limit, 0.0f) << "never turns the other way";
            if (i == 27) {
                EXPECT_GT(std::fabs(missile->turnRate), 0.0f);
            }
        }
        EXPECT_FLOAT_EQ(missile->turnRate, 0.0f);
        const float straight = missile->heading;
        // One more step with the rate at 0, to see that the heading has really come to rest.
        ASSERT_TRUE(fly());
        EXPECT_FLOAT_EQ(missile->heading, straight);
    }
}

TEST_F(WindowedMissileTest, AMissileThatMeetsTheGroundExplodesThereWithItsOwnSound) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // Diving at 10 a second: -1.5, -1.7, -1.9, then through the ground at -2,
    // where two slices meet, so the crater shows at once.
    cMissile* missile = launch(shooter, 1.0f, -1.5f, 180.0f);
    // Held apart from the missile, which is deleted on impact, while the trail stays in the world
    // to be examined.
    cTrail* trail = missile->trail;
    ASSERT_TRUE(flyUntilGone(5));

    cBlast* blast = nullptr;
    cSoundEntity* sound = nullptr;
    for (auto entity = game->entities.begin(); entity != game->entities.end(); ++entity) {
        // The search stops at the first blast and takes the entry after it as its sound, relying
        // on the two being added one after the other.
        if ((blast = dynamic_cast<cBlast*>(*entity)) != nullptr) {
            sound = dynamic_cast<cSoundEntity*>(*std::next(entity));
            break;
        }
    }
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(blast->x, 1.0f, kTolerance);
    // The third step would end at -2.1. The blast sits at the ground's height instead, so the
    // impact is placed where the path meets the surface and not where the step ends.
    EXPECT_NEAR(blast->y, kGroundLevel, kTolerance);
    EXPECT_FLOAT_EQ(blast->radius, kBlast);
    EXPECT_FALSE(blast->whiteout);
    const cSoundEntity reference(game.get(), kSoundMissileDeath, false);
    EXPECT_EQ(recordingOf(sound->source), recordingOf(reference.source));
    EXPECT_LT(game->terrain->surfaceBelow(1.0f, 0.0f), kGroundLevel - 0.05f) << "a crater";
    EXPECT_FALSE(trail->attached);
    // The trail is laid at intervals, so its last point may be up to one spacing short of the
    // impact.
    EXPECT_LE(std::hypot(trail->lastX - 1.0f, trail->lastY - kGroundLevel),
              cTrail::kSpacing + kTolerance)
        << "the trail reaches the ground";
    EXPECT_TRUE(shooter.landings.empty()) << "a missile reports no landing";
}

TEST_F(MissileTest, AMissileSteeredIntoItsOwnTankStrikesItWithTheFullDamage) {
    cScriptedPlayer& shooter = addTankAt(0.0f);
    struct Case {
        const char* name;
        bool steered;
        float health;
    };
    // From the left, flying level a little over the roof: pulled down to the
    // right it comes through the roof; left alone it flies on out of the field.
    const Case cases[] = {{"steered down", true, cTank::kFullHealth - kDamage},
                          {"left alone", false, cTank::kFullHealth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Health restored and blasts counted afresh for each case, because the tank and the world
        // carry over from one case to the next.
        shooter.tank.health = cTank::kFullHealth;
        shooter.held[kGunRight] = c.steered;
        const int blastsBefore = countOf<cBlast>(*game);
        launch(shooter, -3.9f, -1.0f, -90.0f);
        ASSERT_TRUE(flyUntilGone(200));
        // The shooter's own missile costs it the full 40: the owner is not spared.
        EXPECT_FLOAT_EQ(shooter.tank.health, c.health);
        EXPECT_EQ(countOf<cBlast>(*game) - blastsBefore, c.steered ? 1 : 0);
    }
}

TEST_F(WindowedMissileTest,
       TheEngineRoarsWhilePoweredAndIsStoppedOnceAtBurnOutOrWhenTheMissileGoes) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // Keeps a second engine sound playing throughout. It is what the missile's recording is
    // compared with, and at the end it shows that stopping the missile's engine left other sources
    // alone.
    const cSoundEntity reference(game.get(), kSoundMissile, true);
    struct Case {
        const char* name;
        float fuel;
        bool burnsOut;
    };
    const Case cases[] = {{"burnt out, then gone", 0.0f, true},
                          {"gone while powered", 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the launch, which copies the fuel. With 0 the engine ends after the first
        // step; with 3 it is still running when the round ends.
        const ScopedSettings fuel(cMissile::settings, MissileSettings{.fuel = c.fuel});
        cMissile* missile = launch(shooter, 0.0f, 3.0f, 0.0f);
        // The handle is copied because the missile sets its own to 0 at burn-out and is deleted at
        // the end of the round; the copy can still be asked about afterwards.
        const unsigned int engine = missile->engineSound;
        ASSERT_NE(engine, 0u);
        EXPECT_TRUE(game->audio->isPlaying(engine));
        EXPECT_EQ(recordingOf(engine), recordingOf(reference.source));
        ASSERT_TRUE(fly());
        if (c.burnsOut) {
            EXPECT_EQ(missile->engineSound, 0u);
            EXPECT_FALSE(alIsSource(engine)) << "released at burn-out";
        } else {
            EXPECT_EQ(missile->engineSound, engine);
        }
        // Reading the error also clears it, so the check below sees only what ending the round
        // causes. Releasing the burnt-out missile's source a second time would leave an error
        // there.
        alGetError();
        // The round ends: the missile leaves the world.
        EXPECT_FALSE(missile->endRound());
        // The false answer means that the missile has deleted itself. Since endRound was called
        // directly and not through fly, the pointer has to be cleared here.
        inFlight = nullptr;
        EXPECT_FALSE(alIsSource(engine));
        EXPECT_EQ(alGetError(), AL_NO_ERROR) << "nothing is stopped twice";
    }
    EXPECT_TRUE(game->audio->isPlaying(reference.source));
}

TEST_F(WindowedMissileTest, AMissileIsDrawnTurnedToItsHeadingAndLeavesTheStandardState) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // Turned to the right, the nose points along +x: a tenth to the right of
    // its point lies only the thin nose, a tenth to the left the body.
    cMissile* missile = launch(shooter, 0.0f, 0.0f, -90.0f);
    // The launch left the missile unmoved at the origin, so the pixels read below can be given
    // relative to its own point.
    game->screen.clear();
    missile->draw();
    // One probe where the turned body lies and one where the unturned body would lie: together
    // they tell a correct turn from a missing one.
    EXPECT_EQ(pixelAt(-0.1f, 0.0f), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixelAt(0.0f, -0.12f), (std::array<int, 3>{0, 0, 0}))
        << "where the body would be if it were not turned";
    EXPECT_EQ(pixelAt(0.15f, 0.0f), (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// Works the launcher through the tank's weapon slot. The launcher keeps two numbers: ammo, the
// missiles owned, and loaded, those allowed this round. Loading is done by newRound, so a test
// sets ammo first and then calls it.
class MissileWeaponTest : public GameTest {
protected:
    explicit MissileWeaponTest(eScreenMode screenMode = eScreenMode::Headless)
        : GameTest(screenMode) {}
    void SetUp() override {
        startGame();
        layFlatGround(*game, kGroundLevel);
        game->mode = GameMode::RoundPlay;
        player = &addScriptedPlayer(*game);
        player->tank.placeAt(0.0f);
        game->tanksAlive = 1;
    }

    cWeapon& launcher() { return *player->tank.weapons[cTank::kMissileSlot]; }

    // The next press with the cooldown run out.
    bool pressWhenReady() {
        // Clearing the cooldown stands in for waiting. The trigger is released again so that the
        // next call is a new press, and the answer returned is the one from the press itself.
        launcher().cooldown = 0.0f;
        const bool answer = launcher().setTrigger(true);
        launcher().setTrigger(false);
        return answer;
    }

    // Set by SetUp; the player belongs to the game.
    cScriptedPlayer* player = nullptr;
};

using WindowedMissileWeaponTest = Windowed<MissileWeaponTest>;

TEST_F(MissileWeaponTest, EachRoundLoadsAtMostFiveOfTheMissilesOwned) {
    struct Case {
        int owned, loaded;
    };
    // Below, at and above the limit of five: loaded is the smaller of the number owned and 5. With
    // nothing loaded the launcher refuses to be selected.
    const Case cases[] = {{0, 0}, {3, 3}, {5, 5}, {6, 5}, {12, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        launcher().ammo = c.owned;
        launcher().newRound();
        EXPECT_EQ(launcher().loaded, c.loaded);
        EXPECT_EQ(launcher().select(), c.loaded > 0);
    }
}

TEST_F(MissileWeaponTest, OwningTwelveGivesFiveThisRoundAndSevenLeftForTheNext) {
    launcher().ammo = 12;
    launcher().newRound();
    // Four presses answer true because something is still loaded afterwards; the fifth launches
    // too but answers false, although seven missiles are still owned.
    for (int shot = 1; shot <= 4; ++shot) {
        SCOPED_TRACE(shot);
        EXPECT_TRUE(pressWhenReady());
    }
    EXPECT_FALSE(pressWhenReady()) << "the fifth is the last of this round";
    EXPECT_EQ(countOf<cMissile>(*game), 5);
    // Missiles leave the stock when launched, not when loaded: 12 - 5 = 7. Had loading taken them
    // as well, fewer would be left.
    EXPECT_EQ(launcher().ammo, 7);
    EXPECT_EQ(launcher().loaded, 0);

    EXPECT_FALSE(launcher().select());
    // The cooldown is cleared for this press too, so it is the empty load that stops the launch.
    EXPECT_FALSE(pressWhenReady());
    EXPECT_EQ(countOf<cMissile>(*game), 5) << "nothing more is launched this round";
    EXPECT_EQ(launcher().ammo, 7);

    launcher().newRound();
    // The smaller of 7 and 5, filled up again from what is left in stock.
    EXPECT_EQ(launcher().loaded, 5);
    EXPECT_TRUE(launcher().select());
    // Selecting starts the full wait, replacing the cooldown that the last press had cleared.
    EXPECT_FLOAT_EQ(launcher().cooldown, cMissileWeapon::settings.cooldownTime);
}

TEST_F(WindowedMissileWeaponTest, ALaunchPutsTheTrailTheMissileAndTheLaunchSoundIntoTheWorld) {
    cTank& tank = player->tank;
    tank.gunAngle = 30.0f;
    tank.gunPower = 17.0f;  // the missile takes neither the power nor the tank's motion
    tank.vx = 1.5f;
    launcher().ammo = 3;
    // Loads the three owned; without this call the launcher would have nothing to fire.
    launcher().newRound();
    const std::size_t before = game->entities.size();
    EXPECT_TRUE(pressWhenReady());
    EXPECT_FLOAT_EQ(launcher().cooldown, cMissileWeapon::settings.cooldownTime);

    ASSERT_EQ(game->entities.size(), before + 3);
    // Read from the end of the list: the trail comes before its missile so that it lies
    // underneath, and the launch sound comes last.
    auto added = std::prev(game->entities.end(), 3);
    auto* trail = dynamic_cast<cTrail*>(*added++);
    auto* missile = dynamic_cast<cMissile*>(*added++);
    auto* sound = dynamic_cast<cSoundEntity*>(*added);
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(missile->trail, trail);
    const cSoundEntity reference(game.get(), kSoundLaunchMissile, false);
    EXPECT_EQ(recordingOf(sound->source), recordingOf(reference.source));

    float tipX = 0.0f;
    float tipY = 0.0f;
    tank.gunTip(tipX, tipY);
    EXPECT_EQ(missile->owner, player);
    EXPECT_FLOAT_EQ(missile->x, tipX);
    EXPECT_FLOAT_EQ(missile->y, tipY);
    EXPECT_FLOAT_EQ(missile->heading, 30.0f);
    // Computed from the gun angle alone, so any share of the gun's power of 17 or the tank's speed
    // of 1.5 in the velocity would show.
    expectVelocityAlong(*missile, 30.0f);
    EXPECT_FLOAT_EQ(missile->blastSize, cMissileWeapon::settings.blastSize);
    EXPECT_FLOAT_EQ(missile->damage, cMissileWeapon::settings.damage);
    // A launch takes one from the stock and one from the round's load, so both go from 3 to 2.
    EXPECT_EQ(launcher().ammo, 2);
    EXPECT_EQ(launcher().loaded, 2);
    EXPECT_EQ(player->shotsFired, 0) << "a missile is not counted as a shell fired";
}

TEST_F(MissileWeaponTest, ATankThatLaunchesItsLastLoadedMissileGoesBackToTheShellWeapon) {
    cTank& tank = player->tank;
    // The stock must be set before newRound, which loads the launcher from it.
    launcher().ammo = 1;
    tank.newRound();
    // Down from the shell weapon past the empty nukes to the missiles.
    player->held[kWeaponDown] = true;
    // A single update with the key held. The nukes have none to fire and refuse, so the tank
    // passes over them.
    tank.update(kStep);
    player->held[kWeaponDown] = false;
    ASSERT_EQ(tank.weaponIndex, cTank::kMissileSlot);
    // Lets the cooldown begun by the selection run out, so that the fire key launches in the next
    // update.
    tank.update(cMissileWeapon::settings.cooldownTime);

    player->held[kFire] = true;
    tank.update(kStep);
    EXPECT_EQ(countOf<cMissile>(*game), 1);
    // The launch sound is still the last entry, so the shell weapon chosen in the same update has
    // not fired.
    EXPECT_NE(dynamic_cast<cSoundEntity*>(game->entities.back()), nullptr);
    EXPECT_EQ(tank.weaponIndex, cTank::kShellSlot);
    // The fire key is still down, yet the tank no longer treats it as held, which keeps the shell
    // weapon from firing on.
    EXPECT_FALSE(tank.fireHeld);
    // The shell weapon got its full cooldown on being selected, and one step of it has run off
    // within the same update.
    EXPECT_FLOAT_EQ(tank.weapons[cTank::kShellSlot]->cooldown,
                    cShellWeapon::settings.cooldownTime - kStep);
    EXPECT_EQ(launcher().ammo, 0);
}

TEST_F(WindowedMissileWeaponTest, ThePanelShowsOneBarPerLoadedMissileBesideTheIcon) {
    constexpr float kLeft = 0.0f;
    launcher().ammo = 3;
    launcher().newRound();
    // Counts down by firing: the press at the end of the body takes one missile from the load. The
    // press after the pass with 0 launches nothing.
    for (int loaded = 3; loaded >= 0; --loaded) {
        SCOPED_TRACE(loaded);
        ASSERT_EQ(launcher().loaded, loaded);
        game->screen.clear();
        // Resets the matrix, so that drawing starts from the origin and kLeft is the panel's real
        // left edge.
        glLoadIdentity();
        launcher().draw(kLeft);
        for (int bar = 0; bar < 5; ++bar) {
            SCOPED_TRACE(bar);
            // Bars are 0.2 apart and the first is centred 0.475 from the left edge: 0.475, 0.675,
            // 0.875 and so on. All five places are read, so a bar too many shows as well as one
            // missing.
            const float middle = kLeft + 0.475f + 0.2f * static_cast<float>(bar);
            const int shade = bar < loaded ? 255 : 0;
            EXPECT_EQ(pixelAt(middle, 6.85f), (std::array<int, 3>{shade, shade, shade}));
        }
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        pressWhenReady();
    }
}

TEST(MissileSettings, ValuesBelowZeroAndAStandingMissileTakeTheDefaults) {
    ScratchFolder folder("tallowmere-missiles");
    struct Expected {
        float fuel, sensitivity, speed;
        float blast, cooldown, damage;
        int price;
    };
    struct Case {
        const char* name;
        std::string text;
        Expected expected;
    };
    // The expected values run in the order fuel, sensitivity, speed, blast, cooldown, damage,
    // price. In the last case the speed of 0 turns into 9, while the zeros for cooldown, damage
    // and price stay: the speed must be above zero, the others need only not be below it.
    const Case cases[] = {
        {"nothing set", "", {3.0f, 300.0f, 9.0f, 0.3f, 5.0f, 40.0f, 50}},
        {"below zero",
         "[Missile]\nFuel = -2\nSteerSensitivity = -100\nSpeed = -4\nBlastSize = -0.5\n"
         "CooldownTime = -1\nDamage = -5\n[Price]\nMissiles = -20\n",
         {3.0f, 300.0f, 9.0f, 0.3f, 5.0f, 40.0f, 50}},
        {"zero and above",
         "[Missile]\nFuel = 1.5\nSteerSensitivity = 450\nSpeed = 0\nBlastSize = 0.8\n"
         "CooldownTime = 0\nDamage = 0\n[Price]\nMissiles = 0\n",
         {1.5f, 450.0f, 9.0f, 0.8f, 0.0f, 0.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path / "options.ini";
        // The temporary stream closes at the end of the statement, so the text is written before
        // the next line reads it, and reopening the same path drops the earlier case's text.
        std::ofstream(path) << c.text;
        const cIniFile file(path.string());
        // The flight and the launcher read different keys of the same [Missile] section; the price
        // comes from [Price].
        const auto missile = MissileSettings::read(file);
        const auto launcher = MissileWeaponSettings::read(file);
        EXPECT_FLOAT_EQ(missile.fuel, c.expected.fuel);
        EXPECT_FLOAT_EQ(missile.steerSensitivity, c.expected.sensitivity);
        EXPECT_FLOAT_EQ(missile.speed, c.expected.speed);
        EXPECT_FLOAT_EQ(launcher.blastSize, c.expected.blast);
        EXPECT_FLOAT_EQ(launcher.cooldownTime, c.expected.cooldown);
        EXPECT_FLOAT_EQ(launcher.damage, c.expected.damage);
        EXPECT_EQ(launcher.price, c.expected.price);
    }
}

using MissileLauncherSettings = GameTest;

TEST_F(MissileLauncherSettings, TheLauncherTakesItsCooldownAndPriceFromTheSettingsWhenBuilt) {
    startGame("[Missile]\nCooldownTime = 2.5\n[Price]\nMissiles = 35\n");
    // The player must join after the options are read: the launcher copies its cooldown and price
    // when the tank is built. It starts with no missiles, since the price is for buying them.
    cScriptedPlayer& owner = addScriptedPlayer(*game);
    const cWeapon& weapon = *owner.tank.weapons[cTank::kMissileSlot];
    EXPECT_FLOAT_EQ(weapon.cooldownTime, 2.5f);
    EXPECT_EQ(weapon.price, 35);
    EXPECT_EQ(weapon.ammo, 0);
}

}  // namespace
