// MIRVs in flight and the weapon that fires them: the split at the apex into
// a fan of shells, fired level or downwards, the fan's size and speeds, the
// fragments' landings and kills going to the MIRV's owner, leaving the field
// before the split, striking a tank on the way up, and the settings they
// read, on flat hand-laid ground with scripted players.
#include "entities/mirv.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/blast.h"
#include "entities/shell.h"
#include "entities/soundentity.h"
#include "entities/trail.h"
#include "gamefixture.h"
#include "platform/assetslots.h"
#include "platform/inifile.h"
#include "platform/inputlayouts.h"
#include "roundsupport.h"
#include "soundrecording.h"
#include "support/scopedsettings.h"
#include "support/scratchfolder.h"
#include "weapons/mirvweapon.h"
#include "weapons/shellweapon.h"

namespace {

constexpr float kGroundLevel = -2.0f;
constexpr float kBlast = 0.4f;
constexpr float kDamage = 20.0f;
constexpr float kStep = 0.02f;
constexpr float kTolerance = 1e-4f;

// Flies one MIRV at a time over flat ground in a running round. The fixture owns that MIRV through
// inFlight, while the world list holds its trail and, after the split, its fragments. A test sets
// game->now, calls launch, then steps with flyAt.
class MirvTest : public GameTest {
protected:
    // The screen mode is a parameter so that a derived fixture can ask for a window. In this file
    // the windowed variants serve the tests that compare sounds or read pixels; the others run
    // headless.
    explicit MirvTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}
    void SetUp() override {
        startGame();
        layFlatGround(*game, kGroundLevel);
        game->mode = GameMode::RoundPlay;
    }

    // A MIRV that split or came down has already deleted itself and left null here, which delete
    // accepts.
    void TearDown() override { delete inFlight; }

    cScriptedPlayer& addTankAt(float x) {
        cScriptedPlayer& player = addScriptedPlayer(*game);
        player.tank.placeAt(x);
        // The count of living tanks is kept in step by hand, since the tank is put on the field
        // directly.
        game->tanksAlive += 1;
        return player;
    }

    // A MIRV fired now, kept out of the world list (its trail and fragments
    // go into it), so that the test moves the clock and updates it by hand.
    cMirv* launch(cPlayer& owner, float x, float y, float vx, float vy) {
        // Drops a MIRV left over from the case before. The launch time is read from the clock
        // here, so game->now must be set before the call.
        delete inFlight;
        inFlight = new cMirv(game.get(), &owner, x, y, vx, vy, game->now, kBlast, kDamage);
        return inFlight;
    }

    // Updates the MIRV in flight at this clock reading; false once it has
    // split or come down (and deleted itself).
    bool flyAt(float now) {
        // The clock places the MIRV on its parabola, which is why tests may jump from 0 to 0.25 s
        // although the step passed stays 0.02 s. After a false answer the object is gone: the
        // pointer is cleared, not deleted, and a further call needs a new launch.
        game->now = now;
        if (inFlight->update(kStep)) {
            return true;
        }
        inFlight = nullptr;
        return false;
    }

    // Gathers the shells in world-list order. The fan test relies on this order when it pairs
    // shell i with factor i. The pointers still belong to the world.
    std::vector<cShell*> fragments() const {
        std::vector<cShell*> found;
        for (cEntity* entity : game->entities) {
            if (auto* shell = dynamic_cast<cShell*>(entity)) {
                found.push_back(shell);
            }
        }
        return found;
    }

    // Null, or a MIRV that this fixture must delete.
    cMirv* inFlight = nullptr;
};

using WindowedMirvTest = Windowed<MirvTest>;

TEST_F(MirvTest, AMirvFiredLevelOrDownwardsSplitsAtItsApexAtOnce) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    struct Case {
        const char* name;
        float vx, vy;
        int flightsBeforeTheSplit;  // updates that still only move it
        float apexX, apexY;
    };
    // From (0, 1) at 1 s. Fired downwards at -2 its parabola peaked 0.2 s
    // before the launch, behind and above the gun tip; fired level, the apex
    // is the launch point, which the next frame's clock has passed.
    const Case cases[] = {
        {"downwards", 3.0f, -2.0f, 0, -0.6f, 1.2f},
        {"level", 3.0f, 0.0f, 1, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->now = 1.0f;
        // Keeps the split time and the trail in locals, because the MIRV deletes itself on
        // splitting while its trail stays in the world.
        cMirv* mirv = launch(shooter, 0.0f, 1.0f, c.vx, c.vy);
        const float splitTime = mirv->splitTime;
        // With gravity 10 the apex comes vy / 10 seconds after the launch. For vy = -2 that is 1 -
        // 0.2 = 0.8 s, at x = 3 * -0.2 = -0.6 and y = 1 + 0.4 - 0.2 = 1.2.
        EXPECT_NEAR(splitTime, 1.0f + 0.1f * c.vy, kTolerance);
        cTrail* trail = mirv->trail;
        float now = 1.0f;
        // The split needs a clock strictly past the apex time. Fired level, that time equals the
        // launch time of 1 s, so the first update still flies and the one at 1.02 s splits; fired
        // downwards, the first update already does.
        for (int i = 0; i < c.flightsBeforeTheSplit; ++i) {
            ASSERT_TRUE(flyAt(now));
            EXPECT_TRUE(fragments().empty());
            now += kStep;
        }
        ASSERT_FALSE(flyAt(now));
        const std::vector<cShell*> fan = fragments();
        ASSERT_EQ(fan.size(), 5u);
        for (const cShell* fragment : fan) {
            EXPECT_NEAR(fragment->startX, c.apexX, kTolerance);
            EXPECT_NEAR(fragment->startY, c.apexY, kTolerance);
            EXPECT_FLOAT_EQ(fragment->vy, 0.0f);
            // The fragments are launched at the apex time, not at the frame that noticed it, so
            // their paths do not depend on how late that frame came.
            EXPECT_FLOAT_EQ(fragment->launchTime, splitTime);
        }
        EXPECT_FALSE(trail->attached);

        // A fragment's first update already finds it as far along as the clock says.
        cShell* fragment = fan.back();
        // The last of the fan is the fastest, at 3 * 1.4 = 4.2. In the downwards case 0.2 s have
        // passed since the apex, so it appears at x = -0.6 + 0.84 = 0.24 and y = 1.2 - 0.2 = 1,
        // level with the gun tip again.
        ASSERT_TRUE(fragment->update(kStep));
        const float since = now - splitTime;
        EXPECT_NEAR(fragment->x, c.apexX + fragment->vx * since, kTolerance);
        EXPECT_NEAR(fragment->y, c.apexY - 5.0f * since * since, kTolerance);
        for (cShell* shell : fan) {
            // Taken out of the world list before being deleted, so that the list holds no dangling
            // pointer and the next case counts its own fan alone.
            game->entities.remove(shell);
            delete shell;
        }
    }
}

TEST_F(MirvTest, TheFanLeavesTheApexLevelWithSpeedsSpreadEvenlyAboutTheMirvs) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    struct Case {
        const char* name;
        int fragments;
        float spread;
        std::vector<float> factors;
    };
    // Fragment i of n gets the factor 1 + spread * (i - (n - 1) / 2). Five at 0.2 run from 1 - 0.4
    // to 1 + 0.4; two at 0.5 sit half a step either side of 1, at 0.75 and 1.25.
    const Case cases[] = {
        {"the plain fan", 5, 0.2f, {0.6f, 0.8f, 1.0f, 1.2f, 1.4f}},
        {"an even count, none at the MIRV's own speed", 2, 0.5f, {0.75f, 1.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be in place before the split, and is declared inside the loop so that each case
        // brings its own fan.
        const ScopedSettings fan(cMirv::settings,
                                 MirvSettings{.fragments = c.fragments, .spread = c.spread});
        // x = 2 t, y = t (5 - 5 t): the apex at 0.5 s, at (1, 1.25).
        game->now = 0.0f;
        launch(shooter, 0.0f, 0.0f, 2.0f, 5.0f);
        ASSERT_TRUE(flyAt(0.0f));
        ASSERT_TRUE(flyAt(0.25f));
        EXPECT_TRUE(fragments().empty());
        // This frame comes 0.05 s after the apex. The fragments must nevertheless start from (1,
        // 1.25) at 0.5 s, as checked below, and not from where the MIRV would be by now.
        ASSERT_FALSE(flyAt(0.55f));

        const std::vector<cShell*> made = fragments();
        ASSERT_EQ(made.size(), c.factors.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            const cShell& fragment = *made[i];
            // The factor scales the horizontal speed of 2, so the plain fan runs from 1.2 to 2.8.
            // The blast size and damage are handed on undivided.
            EXPECT_NEAR(fragment.vx, 2.0f * c.factors[i], kTolerance);
            EXPECT_NEAR(fragment.startX, 1.0f, kTolerance);
            EXPECT_NEAR(fragment.startY, 1.25f, kTolerance);
            EXPECT_FLOAT_EQ(fragment.launchTime, 0.5f);
            EXPECT_FLOAT_EQ(fragment.blastSize, kBlast);
            EXPECT_FLOAT_EQ(fragment.damage, kDamage);
            EXPECT_FALSE(fragment.isNuke);
            EXPECT_EQ(fragment.owner, &shooter);
            // The trail has to be the entry directly before its shell in the world list, which
            // puts it underneath when drawn.
            auto place = std::find(game->entities.begin(), game->entities.end(), made[i]);
            EXPECT_EQ(*std::prev(place), fragment.trail) << "each fragment's trail lies under it";
        }
        for (cShell* shell : made) {
            game->entities.remove(shell);
            delete shell;
        }
    }
    // Checked after both cases, as a blast from either would still be in the list.
    EXPECT_EQ(countOf<cBlast>(*game), 0) << "the MIRV itself never explodes at its apex";
}

TEST_F(MirvTest, OneFragmentFliesOnAtExactlyTheMirvsSpeedAndWithNoneTheMirvJustVanishes) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // A speed with no exact binary form, so that a detour through rounded arithmetic would show in
    // the exact comparison below.
    constexpr float kSpeed = 2.345f;
    struct Case {
        int fragments;
        std::size_t made;
    };
    const Case cases[] = {{1, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragments);
        const ScopedSettings fan(cMirv::settings,
                                 MirvSettings{.fragments = c.fragments, .spread = 0.7f});
        game->now = 0.0f;
        cMirv* mirv = launch(shooter, 0.0f, 0.0f, kSpeed, 5.0f);
        cTrail* trail = mirv->trail;
        // The first update already lies past the apex at 0.5 s, so the MIRV splits without having
        // flown a step.
        ASSERT_FALSE(flyAt(0.6f));
        const std::vector<cShell*> made = fragments();
        ASSERT_EQ(made.size(), c.made);
        if (c.made == 1) {
            // Compared exactly, not within a tolerance: a single fragment sits in the middle of
            // the fan, where the offset is 0 and the factor is 1 whatever the spread of 0.7 says.
            EXPECT_EQ(made[0]->vx, kSpeed);
            game->entities.remove(made[0]);
            delete made[0];
        }
        EXPECT_FALSE(trail->attached);
        EXPECT_EQ(countOf<cBlast>(*game), 0);
    }
    EXPECT_TRUE(shooter.landings.empty());
}

TEST_F(MirvTest, TheFragmentsLandingsAndKillsGoToTheMirvsOwner) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // The apex is at (-1, 1.25); the fragments come down 0.8 s later between
    // x = 0 and 1.3, the middle one on the victim.
    cScriptedPlayer& victim = addTankAt(0.61f);
    // Less than the 20 a fragment deals, so one direct hit destroys the tank.
    victim.tank.health = 5.0f;
    game->now = 0.0f;
    // Unlike in the other flights, the world owns this MIRV: updateRound moves it and its
    // fragments, and inFlight stays null.
    game->entities.push_back(
        new cMirv(game.get(), &shooter, -2.0f, 0.0f, 2.0f, 5.0f, game->now, kBlast, kDamage));
    // The limit of 200 frames, or 4 s, keeps a shell that fails to land from hanging the test. The
    // flight needs about 1.3 s: 0.5 s up, then 3.25 = 5 t * t gives 0.81 s down.
    for (int frame = 0; frame < 200; ++frame) {
        game->updateRound(kStep);
        if (countOf<cMirv>(*game) == 0 && countOf<cShell>(*game) == 0) {
            break;
        }
        game->now += kStep;
    }
    ASSERT_EQ(countOf<cShell>(*game), 0);
    EXPECT_EQ(shooter.landings.size(), 5u) << "every fragment reports its landing";
    // The bounds leave some room about the computed landings: the slowest fragment comes down near
    // -1 + 1.2 * 0.81 = -0.03 and the fastest near -1 + 2.8 * 0.81 = 1.26.
    for (const auto& landing : shooter.landings) {
        EXPECT_GT(landing.x, -0.2f);
        EXPECT_LT(landing.x, 1.5f);
    }
    EXPECT_TRUE(victim.tank.destroyed);
    // The victim can be killed once, however many fragments reach it, and the kill is credited
    // through the owner that the MIRV passed on.
    ASSERT_EQ(shooter.killCount, 1);
    EXPECT_EQ(shooter.kills[0], &victim);
    EXPECT_TRUE(victim.landings.empty());
    // Neither the MIRV nor its five fragments count as shells fired.
    EXPECT_EQ(shooter.shotsFired, 0);
}

TEST_F(MirvTest, AMirvThatLeavesTheSideBeforeItsApexVanishesWithoutABlastOrFragments) {
    cScriptedPlayer& shooter = addTankAt(-5.0f);
    struct Case {
        const char* name;
        float startX, vx;
    };
    // A quarter of a second after the launch, well before the apex at 0.5 s.
    const Case cases[] = {{"exactly on the right edge", 9.0f, 4.0f},
                          {"past the left edge", -9.0f, -6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->now = 0.0f;
        cMirv* mirv = launch(shooter, c.startX, 0.0f, c.vx, 5.0f);
        cTrail* trail = mirv->trail;
        ASSERT_TRUE(flyAt(0.0f));
        ASSERT_FALSE(flyAt(0.25f));
        EXPECT_FALSE(trail->attached);
        EXPECT_EQ(countOf<cShell>(*game), 0);
        EXPECT_EQ(countOf<cBlast>(*game), 0);
        EXPECT_EQ(countOf<cSoundEntity>(*game), 0);
        // Nothing more happens once the apex time has passed.
        game->now = 1.0f;
        // A fan left pending in the world would appear in this update, whose clock is well past
        // the apex time.
        game->updateRound(kStep);
        EXPECT_EQ(countOf<cShell>(*game), 0);
    }
    EXPECT_TRUE(shooter.landings.empty());
}

TEST_F(WindowedMirvTest, AMirvThatMeetsATankOnItsWayUpExplodesWithItsFullDamageAndReportsNothing) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    cScriptedPlayer& target = addTankAt(0.0f);
    // Climbing to the right just over the ground: between 0.04 s and 0.08 s
    // it passes through the roof, long before its apex at 0.2 s.
    cMirv* mirv = launch(shooter, -0.6f, -1.85f, 10.0f, 2.0f);
    cTrail* trail = mirv->trail;
    // x = -0.6 + 10 t gives -0.2 at 0.04 s and 0.2 at 0.08 s, so neither position need lie on the
    // roof itself: the strike is found along the path between two updates.
    ASSERT_TRUE(flyAt(0.0f));
    ASSERT_TRUE(flyAt(0.04f));
    ASSERT_FALSE(flyAt(0.08f));

    // The struck tank loses the whole 20, not a share reduced by its distance from the blast.
    EXPECT_FLOAT_EQ(target.tank.health, cTank::kFullHealth - kDamage);
    EXPECT_EQ(countOf<cShell>(*game), 0);
    EXPECT_FALSE(trail->attached);
    cBlast* blast = nullptr;
    cSoundEntity* sound = nullptr;
    for (auto entity = game->entities.begin(); entity != game->entities.end(); ++entity) {
        // The assignment inside the condition leaves blast null when the list holds none. The
        // sound is expected as the very next entry, because the explosion adds the two one after
        // the other.
        if ((blast = dynamic_cast<cBlast*>(*entity)) != nullptr) {
            sound = dynamic_cast<cSoundEntity*>(*std::next(entity));
            break;
        }
    }
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(blast->x, 0.2f, kTolerance) << "at the MIRV, not where it crossed the roof";
    EXPECT_FLOAT_EQ(blast->radius, kBlast);
    EXPECT_FALSE(blast->whiteout);
    // A sound is identified by comparing its recording with that of a freshly made one. This one
    // is a local that stays out of the world list, so it does not disturb the counts.
    const cSoundEntity reference(game.get(), kSoundShellDeath, false);
    EXPECT_EQ(recordingOf(sound->source), recordingOf(reference.source));
    EXPECT_TRUE(shooter.landings.empty()) << "only fragments report landings";
}

TEST_F(WindowedMirvTest, AMirvIsDrawnAsAShellIsAndLeavesTheStandardState) {
    cScriptedPlayer& shooter = addTankAt(-8.0f);
    // Pixel (320, 240) of the 640 x 480 window is centred on (1/64, 1/64).
    cMirv* mirv = launch(shooter, 0.015625f, 0.020625f, 0.0f, 0.0f);
    game->screen.clear();
    mirv->draw();
    EXPECT_EQ(pixelAt(0.015625f, 0.015625f), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixelAt(0.5f, 0.015625f), (std::array<int, 3>{0, 0, 0}));
    // The standard state that drawing has to leave behind: depth test on, blending and texturing
    // off.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// Fires through the tank's weapon slot instead of building MIRVs directly. With a single tank at x
// = 0 on flat ground, whatever appears in the world list comes from its weapons.
class MirvWeaponTest : public GameTest {
protected:
    explicit MirvWeaponTest(eScreenMode screenMode = eScreenMode::Headless)
        : GameTest(screenMode) {}
    void SetUp() override {
        startGame();
        layFlatGround(*game, kGroundLevel);
        game->mode = GameMode::RoundPlay;
        player = &addScriptedPlayer(*game);
        player->tank.placeAt(0.0f);
        game->tanksAlive = 1;
    }

    // Looked up in the slot at each call; the tank keeps the weapon.
    cWeapon& mirvs() { return *player->tank.weapons[cTank::kMirvSlot]; }

    // Set by SetUp and good for as long as the game keeps the player.
    cScriptedPlayer* player = nullptr;
};

using WindowedMirvWeaponTest = Windowed<MirvWeaponTest>;

TEST_F(WindowedMirvWeaponTest, AShotPutsTheTrailTheMirvAndTheFiringSoundIntoTheWorld) {
    cTank& tank = player->tank;
    // The angle, the power and the tank's own speed are all nonzero, so that a swapped axis or a
    // dropped term would show in the launch values.
    tank.gunAngle = -20.0f;
    tank.gunPower = 12.0f;
    tank.vx = 0.5f;
    game->now = 3.5f;
    mirvs().ammo = 2;
    // Selecting starts a full cooldown. A press during it fires nothing but still answers true:
    // the answer tells whether the weapon remains usable, not whether it fired.
    EXPECT_TRUE(mirvs().select());
    EXPECT_FLOAT_EQ(mirvs().cooldown, cMirvWeapon::settings.cooldownTime);
    EXPECT_TRUE(mirvs().setTrigger(true)) << "nothing is fired during the cooldown";
    EXPECT_EQ(countOf<cMirv>(*game), 0);

    // Ends the wait directly, without an update that would also move the world.
    mirvs().cooldown = 0.0f;
    const std::size_t before = game->entities.size();
    EXPECT_TRUE(mirvs().setTrigger(true));
    ASSERT_EQ(game->entities.size(), before + 3);
    // The three entries must come in this order: the trail lies under the MIRV, and the sound is
    // added last, after the MIRV has been built.
    auto added = std::prev(game->entities.end(), 3);
    auto* trail = dynamic_cast<cTrail*>(*added++);
    auto* mirv = dynamic_cast<cMirv*>(*added++);
    auto* sound = dynamic_cast<cSoundEntity*>(*added);
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(mirv, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(mirv->trail, trail);
    const cSoundEntity reference(game.get(), kSoundFireShell, false);
    EXPECT_EQ(recordingOf(sound->source), recordingOf(reference.source));

    float tipX = 0.0f;
    float tipY = 0.0f;
    // The expected start and velocity are asked of the tank itself, so this checks that the weapon
    // hands them on unchanged, whatever formula the tank uses.
    tank.gunTip(tipX, tipY);
    float launchX = 0.0f;
    float launchY = 0.0f;
    tank.launchVelocity(launchX, launchY);
    EXPECT_EQ(mirv->owner, player);
    EXPECT_FLOAT_EQ(mirv->startX, tipX);
    EXPECT_FLOAT_EQ(mirv->startY, tipY);
    EXPECT_FLOAT_EQ(mirv->vx, launchX);
    EXPECT_FLOAT_EQ(mirv->vy, launchY);
    EXPECT_FLOAT_EQ(mirv->launchTime, 3.5f);
    EXPECT_FLOAT_EQ(mirv->blastSize, cMirvWeapon::settings.blastSize);
    EXPECT_FLOAT_EQ(mirv->damage, cMirvWeapon::settings.damage);
    EXPECT_FLOAT_EQ(mirvs().cooldown, cMirvWeapon::settings.cooldownTime);
    EXPECT_EQ(mirvs().ammo, 1);
    EXPECT_EQ(player->shotsFired, 0) << "a MIRV is not counted as a shell fired";
}

TEST_F(MirvWeaponTest, ATankThatFiresItsLastMirvGoesBackToTheShellWeapon) {
    cTank& tank = player->tank;
    tank.newRound();
    mirvs().ammo = 1;
    // Up from the shell weapon past the empty machine gun to the MIRVs.
    player->held[kWeaponUp] = true;
    // One update with the key held makes one change of weapon. The empty machine gun refuses to be
    // selected, so the tank goes on to the next slot.
    tank.update(kStep);
    player->held[kWeaponUp] = false;
    ASSERT_EQ(tank.weaponIndex, cTank::kMirvSlot);
    // Runs off the cooldown that selecting the MIRVs began; without it the press below would fire
    // nothing.
    tank.update(cMirvWeapon::settings.cooldownTime);

    player->held[kFire] = true;
    tank.update(kStep);
    EXPECT_EQ(countOf<cMirv>(*game), 1);
    // The sound being last in the list also shows that the shell weapon, selected in the same
    // update, added no shot of its own.
    EXPECT_NE(dynamic_cast<cSoundEntity*>(game->entities.back()), nullptr);
    EXPECT_EQ(tank.weaponIndex, cTank::kShellSlot);
    // The key itself is still down, but the tank has let go of the trigger, so the held key does
    // not carry over to the shell weapon.
    EXPECT_FALSE(tank.fireHeld);
    // Going back selects the shell weapon, which starts its full cooldown, and the same update
    // then takes one step off it.
    EXPECT_FLOAT_EQ(tank.weapons[cTank::kShellSlot]->cooldown,
                    cShellWeapon::settings.cooldownTime - kStep);
    EXPECT_EQ(mirvs().ammo, 0);
    EXPECT_FALSE(mirvs().select()) << "skipped from now on";
}

TEST(MirvSettings, ValuesBelowZeroTakeTheDefaultsZeroAndAboveAreKeptAsRead) {
    ScratchFolder folder("tallowmere-mirvs");
    struct Expected {
        int fragments;
        float spread;
        float blast, cooldown, damage;
        int price;
    };
    struct Case {
        const char* name;
        std::string text;
        Expected expected;
    };
    // The expected values run in the order fragments, spread, blast, cooldown, damage, price. Zero
    // is a legal setting for each of them, so the fallback has to test for below zero and not for
    // zero.
    const Case cases[] = {
        {"nothing set", "", {5, 0.2f, 0.3f, 6.0f, 20.0f, 50}},
        {"below zero",
         "[Mirv]\nFragments = -3\nSpread = -0.1\nBlastSize = -0.5\nCooldownTime = -1\n"
         "Damage = -5\n[Price]\nMirvs = -20\n",
         {5, 0.2f, 0.3f, 6.0f, 20.0f, 50}},
        {"zero and above",
         "[Mirv]\nFragments = 9\nSpread = 0\nBlastSize = 0.6\nCooldownTime = 0\nDamage = 0\n"
         "[Price]\nMirvs = 0\n",
         {9, 0.0f, 0.6f, 0.0f, 0.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path / "options.ini";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the file is read. Opening it also empties what the previous case wrote.
        std::ofstream(path) << c.text;
        const cIniFile file(path.string());
        // Two readers share the [Mirv] section: one takes the split, the other the weapon's values
        // together with the price from [Price].
        const auto split = MirvSettings::read(file);
        const auto weapon = MirvWeaponSettings::read(file);
        EXPECT_EQ(split.fragments, c.expected.fragments);
        EXPECT_FLOAT_EQ(split.spread, c.expected.spread);
        EXPECT_FLOAT_EQ(weapon.blastSize, c.expected.blast);
        EXPECT_FLOAT_EQ(weapon.cooldownTime, c.expected.cooldown);
        EXPECT_FLOAT_EQ(weapon.damage, c.expected.damage);
        EXPECT_EQ(weapon.price, c.expected.price);
    }
}

using MirvLauncherSettings = GameTest;

TEST_F(MirvLauncherSettings, TheWeaponTakesItsCooldownAndPriceFromTheSettingsWhenBuilt) {
    startGame("[Mirv]\nCooldownTime = 4.5\n[Price]\nMirvs = 35\n");
    // Added after startGame has read the options, because the weapon copies its cooldown and price
    // when the tank is built.
    cScriptedPlayer& owner = addScriptedPlayer(*game);
    const cWeapon& weapon = *owner.tank.weapons[cTank::kMirvSlot];
    EXPECT_FLOAT_EQ(weapon.cooldownTime, 4.5f);
    EXPECT_EQ(weapon.price, 35);
    EXPECT_EQ(weapon.ammo, 0);
}

}  // namespace
