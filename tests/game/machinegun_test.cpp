// The machine gun and its rounds: the steady stream whatever the frame rate,
// the one looping rattle and every way it stops, the load of a round, and
// what a round does to the ground and to the tanks, on flat hand-laid ground
// with scripted players.
#include <AL/al.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/blast.h"
#include "entities/machinegunround.h"
#include "entities/soundentity.h"
#include "gamefixture.h"
#include "platform/assetslots.h"
#include "platform/audio.h"
#include "platform/inifile.h"
#include "platform/inputlayouts.h"
#include "roundsupport.h"
#include "soundrecording.h"
#include "support/boundedwait.h"
#include "support/scratchfolder.h"
#include "weapons/machinegunweapon.h"
#include "weapons/shellweapon.h"

namespace {

// Fires the machine gun under a hand-driven clock and checks the rounds, the rattle's sound
// source, the ground and the tanks' health. Most tests either step the whole tank, so that held
// controls reach the gun, or set the gun's fields and update it directly. Rounds the gun fires
// land in the world list; the tests take them out, own them from then on and fly them by setting
// the clock. A round's place follows from its age, the clock minus its launch time, so the clock
// has to be set before each update.
constexpr float kGroundLevel = -2.0f;
constexpr float kFrame = 0.02f;
constexpr float kTolerance = 1e-4f;

// The edges of every segment of every slice, to tell whether the ground was touched.
std::vector<float> groundShape(const cTerrain& terrain) {
    // Each slice's segment count goes in ahead of its edges, so a segment split in two or removed
    // shows up as well as one whose edges moved. Callers compare the lists exactly, with no
    // tolerance.
    std::vector<float> shape;
    for (const auto& slice : terrain.slices) {
        shape.push_back(static_cast<float>(slice.size()));
        for (const TerrainSegment& segment : slice) {
            shape.insert(shape.end(), {segment.topLeft, segment.topRight, segment.bottomLeft,
                                       segment.bottomRight});
        }
    }
    return shape;
}

// Starts each test with a game in round play on level ground at -2 and one scripted shooter at x =
// -6. The screen mode is a constructor argument, so a derived fixture can ask for something other
// than headless.
class MachineGunTest : public GameTest {
protected:
    explicit MachineGunTest(eScreenMode screenMode = eScreenMode::Headless)
        : GameTest(screenMode) {}
    void SetUp() override {
        startGame();
        layFlatGround(*game, kGroundLevel);
        game->mode = GameMode::RoundPlay;
        shooter = &addTankAt(-6.0f);
    }

    // Rounds still in the world list are deleted while the game exists, including those left
    // behind when an ASSERT ends a test early.
    void TearDown() override { clearRounds(); }

    cScriptedPlayer& addTankAt(float x) {
        cScriptedPlayer& player = addScriptedPlayer(*game);
        player.tank.placeAt(x);
        // The tank is put in by hand, so the count of living tanks has to be raised by hand too.
        game->tanksAlive += 1;
        return player;
    }

    cTank& tank() { return shooter->tank; }
    cMachineGunWeapon& gun() {
        return static_cast<cMachineGunWeapon&>(*tank().weapons[cTank::kMachineGunSlot]);
    }

    // A new round with this many rounds owned, the machine gun chosen with
    // "Change Weapon Up" and left to cool down.
    void chooseMachineGunOwning(int rounds) {
        // The rounds owned must be set before newRound, which loads the gun from them.
        gun().ammo = rounds;
        tank().newRound();
        // The key is held for a single frame, so the weapon changes by one slot.
        shooter->held[kWeaponUp] = true;
        step(kFrame);
        shooter->held[kWeaponUp] = false;
        ASSERT_EQ(tank().weaponIndex, cTank::kMachineGunSlot);
        // Choosing a weapon starts its full cooldown. One step of that length uses it up, so the
        // next press fires at once.
        step(cMachineGunWeapon::settings.cooldownTime);
        ASSERT_FLOAT_EQ(gun().cooldown, 0.0f);
    }

    // One frame of the tank: the clock moves on by dt first.
    void step(float dt) {
        game->now += dt;
        tank().update(dt);
    }

    // The rounds fired so far, out of the world list in the order fired; the
    // test updates them by hand.
    std::vector<cMachineGunRound*> takeRounds() {
        std::vector<cMachineGunRound*> rounds;
        for (auto entity = game->entities.begin(); entity != game->entities.end();) {
            if (auto* round = dynamic_cast<cMachineGunRound*>(*entity)) {
                rounds.push_back(round);
                // erase returns the entity after the removed one, so the loop must not step
                // forward again here.
                entity = game->entities.erase(entity);
            } else {
                ++entity;
            }
        }
        return rounds;
    }

    // Deletes the rounds fired so far and says how many there were.
    std::size_t clearRounds() {
        std::vector<cMachineGunRound*> rounds = takeRounds();
        for (cMachineGunRound* round : rounds) {
            delete round;
        }
        return rounds.size();
    }

    // Updates a round at this clock reading; false once it has gone (and
    // deleted itself).
    bool flyAt(cMachineGunRound*& round, float now) {
        game->now = now;
        if (round->update(kFrame)) {
            return true;
        }
        // The caller's pointer is cleared because the round has deleted itself. A later delete of
        // it then does nothing, which lets tests delete a round whether or not it has gone.
        round = nullptr;
        return false;
    }

    bool playing(unsigned int sound) const { return game->audio->isPlaying(sound); }

    cScriptedPlayer* shooter = nullptr;
};

// For what is drawn and what the sound device plays.
using WindowedMachineGunTest = Windowed<MachineGunTest>;

// With the cooldown at 0, a frame of 0.35 s has rounds due 0, 0.1, 0.2 and 0.3 s into it, so four
// are fired. The cooldown ends at 4 x 0.1 - 0.35 = 0.05. Seen from the frame's end at 4.0, the
// rounds are 0.35, 0.25, 0.15 and 0.05 s old.
TEST_F(MachineGunTest, ALongFrameFiresEveryRoundThatFellDueEachFromItsOwnMoment) {
    tank().gunAngle = -30.0f;
    tank().vx = 0.5f;
    gun().loaded = 10;
    gun().ammo = 10;
    gun().cooldown = 0.0f;
    // The gun is updated without the tank, so the held trigger is set directly instead of through
    // the player's controls.
    tank().fireHeld = true;
    game->now = 4.0f;
    gun().update(0.35f);

    std::vector<cMachineGunRound*> rounds = takeRounds();
    ASSERT_EQ(rounds.size(), 4u);
    EXPECT_NEAR(gun().cooldown, 0.05f, kTolerance);
    EXPECT_EQ(gun().loaded, 6);
    EXPECT_EQ(gun().ammo, 6);

    float tipX = 0.0f;
    float tipY = 0.0f;
    tank().gunTip(tipX, tipY);
    float launchX = 0.0f;
    float launchY = 0.0f;
    tank().launchVelocity(cMachineGunWeapon::settings.speed, launchX, launchY);
    const float ago[] = {0.35f, 0.25f, 0.15f, 0.05f};
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        cMachineGunRound*& round = rounds[i];
        EXPECT_EQ(round->owner, shooter);
        EXPECT_FLOAT_EQ(round->startX, tipX);
        EXPECT_FLOAT_EQ(round->startY, tipY);
        EXPECT_FLOAT_EQ(round->vx, launchX);
        EXPECT_FLOAT_EQ(round->vy, launchY);
        EXPECT_FLOAT_EQ(round->damage, cMachineGunWeapon::settings.damage);
        EXPECT_NEAR(round->launchTime, 4.0f - ago[i], kTolerance);
        // In its first update each round is already as far out as its age says,
        // so the stream leaves the muzzle evenly spaced.
        ASSERT_TRUE(flyAt(round, 4.0f));
        EXPECT_NEAR(round->x, tipX + launchX * ago[i], kTolerance);
        // The fall is 5 times the age squared: the oldest round, 0.35 s out, has already dropped
        // 0.6125 below the straight line.
        EXPECT_NEAR(round->y, tipY + ago[i] * (launchY - 5.0f * ago[i]), kTolerance);
        delete round;
    }
}

// Runs the same press at frame times from 0.005 to 0.35 s and expects the same launch times from
// each. Every run starts with a new load of 50, so what is left does not depend on the runs before
// it.
TEST_F(MachineGunTest, HoldingFireGivesOneRoundATenthOfASecondWhateverTheFrameRate) {
    const float frameTimes[] = {0.005f, 0.02f, 1.0f / 30.0f, 0.07f, 0.15f, 0.35f};
    for (float dt : frameTimes) {
        SCOPED_TRACE("frames of " + std::to_string(dt) + " s");
        chooseMachineGunOwning(50);
        // Read before the first step, because that whole frame counts as held and the first round
        // dates from its start.
        const float pressedAt = game->now;
        shooter->held[kFire] = true;
        // Just over a second of holding, in whole frames: rounds fall due at
        // 0, 0.1, ... 1.0 s after the press.
        const long frames = std::lround(1.05f / dt);
        for (long i = 0; i < frames; ++i) {
            step(dt);
        }
        shooter->held[kFire] = false;
        // The frame in which fire is let go must add nothing. At 0.35 s it runs from 1.05 to 1.4 s
        // and would otherwise cover several more due times.
        step(dt);

        std::vector<cMachineGunRound*> rounds = takeRounds();
        EXPECT_EQ(rounds.size(), 11u);
        for (std::size_t i = 0; i < rounds.size(); ++i) {
            SCOPED_TRACE("round " + std::to_string(i));
            EXPECT_NEAR(rounds[i]->launchTime, pressedAt + 0.1f * static_cast<float>(i),
                        kTolerance);
            delete rounds[i];
        }
        EXPECT_EQ(gun().ammo, 50 - 11);
    }
}

TEST_F(MachineGunTest, LetGoTheCooldownRunsDownToNothingAndAFreshSelectionDelaysTheFirstRound) {
    gun().loaded = 5;
    // The frame is longer than what is left of the cooldown. Carried below zero, to -0.15, it
    // would count as rounds overdue at the next press.
    gun().cooldown = 0.05f;
    gun().update(0.2f);
    EXPECT_FLOAT_EQ(gun().cooldown, 0.0f) << "not held, it stops at 0";
    tank().fireHeld = true;
    game->now = 2.0f;
    gun().update(kFrame);
    std::vector<cMachineGunRound*> rounds = takeRounds();
    ASSERT_EQ(rounds.size(), 1u) << "a cool gun fires in the first frame";
    EXPECT_NEAR(rounds[0]->launchTime, 2.0f - kFrame, kTolerance) << "one frame back";
    delete rounds[0];

    ASSERT_TRUE(gun().select());
    EXPECT_FLOAT_EQ(gun().cooldown, gun().cooldownTime);
    // Three frames of 0.03 s take the cooldown from 0.1 to 0.01, just short of a round. The fourth
    // runs it out 0.01 s in, which leaves 0.02 s of the frame, so the round is launched at 1.98.
    for (int i = 0; i < 3; ++i) {
        gun().update(0.03f);
    }
    EXPECT_TRUE(takeRounds().empty()) << "the selection's cooldown runs first";
    gun().update(0.03f);
    rounds = takeRounds();
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_NEAR(rounds[0]->launchTime, 2.0f - 0.02f, kTolerance) << "when it ran out";
    delete rounds[0];

    gun().loaded = 0;
    EXPECT_FALSE(gun().select()) << "nothing loaded, nothing to choose";
}

// Running empty and letting go are separate events: the gun falls silent with its last round, but
// the tank moves to the shell weapon only once the fire key is up.
TEST_F(MachineGunTest, TheLastLoadedRoundSilencesTheGunButTheTankKeepsItUntilFireIsLetGo) {
    chooseMachineGunOwning(3);
    shooter->held[kFire] = true;
    step(kFrame);
    const unsigned int rattle = gun().firingSound;
    ASSERT_NE(rattle, 0u);
    // The three rounds go at 0, 0.1 and 0.2 s; the rattle plays until the last.
    const auto stepWhileRattling = [&] {
        EXPECT_TRUE(playing(rattle));
        step(kFrame);
    };
    ASSERT_TRUE(stepUntil([&] { return gun().loaded <= 0; }, stepWhileRattling, 20,
                          "the last loaded round"));
    EXPECT_EQ(gun().firingSound, 0u) << "silent in the frame of the last round";
    EXPECT_FALSE(playing(rattle));
    EXPECT_EQ(gun().ammo, 0);

    // Ten frames are 0.2 s, long enough for two more rounds to fall due if an empty gun went on
    // firing. The count of three below shows that it does not.
    for (int i = 0; i < 10; ++i) {
        step(kFrame);
    }
    EXPECT_EQ(tank().weaponIndex, cTank::kMachineGunSlot);
    EXPECT_TRUE(tank().fireHeld);
    EXPECT_EQ(gun().firingSound, 0u);
    EXPECT_EQ(clearRounds(), 3u);

    shooter->held[kFire] = false;
    step(kFrame);
    EXPECT_EQ(tank().weaponIndex, cTank::kShellSlot);
    EXPECT_FALSE(tank().fireHeld);
    // The full cooldown is set when the shell weapon is selected, and the same frame's update has
    // already taken 0.02 s off it.
    EXPECT_FLOAT_EQ(tank().weapons[cTank::kShellSlot]->cooldown,
                    cShellWeapon::settings.cooldownTime - kFrame)
        << "the shell weapon is selected again";
}

// The trigger alone starts and stops the rattle, while rounds come from update(). Its return value
// tells whether anything is loaded: true even on letting go with 5 rounds left, false for an empty
// gun. A firingSound of 0 means that no rattle is playing.
TEST_F(WindowedMachineGunTest, APressWhileTheRattlePlaysStartsNoSecondLoop) {
    gun().loaded = 5;
    EXPECT_TRUE(gun().setTrigger(true));
    const unsigned int rattle = gun().firingSound;
    ASSERT_NE(rattle, 0u);
    ALint looping = AL_FALSE;
    alGetSourcei(rattle, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    // Built from the same sound slot as the rattle, to have a source whose recording can be
    // compared with it.
    const cSoundEntity reference(game.get(), cMachineGunWeapon::kFiringSound, false);
    EXPECT_EQ(recordingOf(rattle), recordingOf(reference.source));

    EXPECT_TRUE(gun().setTrigger(true));
    EXPECT_EQ(gun().firingSound, rattle) << "the rattle that plays is kept";
    EXPECT_TRUE(playing(rattle));
    EXPECT_TRUE(takeRounds().empty()) << "a press fires nothing by itself";

    EXPECT_TRUE(gun().setTrigger(false)) << "rounds are left";
    EXPECT_EQ(gun().firingSound, 0u);
    EXPECT_FALSE(playing(rattle));

    gun().loaded = 0;
    EXPECT_FALSE(gun().setTrigger(true)) << "nothing loaded";
    EXPECT_EQ(gun().firingSound, 0u) << "and no rattle for an empty gun";
}

TEST_F(MachineGunTest, EveryWayOfLettingGoSilencesTheRattle) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything;
        // the tank and gun are passed in.
        void (*letGo)(cTank&, cMachineGunWeapon&);
    };
    const Case cases[] = {
        {"fire released", [](cTank&, cMachineGunWeapon& gun) { gun.setTrigger(false); }},
        {"another weapon chosen", [](cTank&, cMachineGunWeapon& gun) { gun.deselect(); }},
        {"the tank destroyed", [](cTank& tank, cMachineGunWeapon&) { tank.takeDamage(1000.0f); }},
        {"the round over", [](cTank& tank, cMachineGunWeapon&) { tank.endRound(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the tank back after the case that destroys it. It comes before the load is set,
        // because a new round loads the gun from the rounds owned and would replace the 5.
        tank().newRound();
        tank().weaponIndex = cTank::kMachineGunSlot;
        gun().loaded = 5;
        ASSERT_TRUE(gun().setTrigger(true));
        tank().fireHeld = true;
        // The source number is kept apart, because the gun sets its own firingSound to 0 when it
        // stops and the old source still has to be checked.
        const unsigned int rattle = gun().firingSound;
        ASSERT_TRUE(playing(rattle));
        c.letGo(tank(), gun());
        EXPECT_EQ(gun().firingSound, 0u);
        EXPECT_FALSE(playing(rattle));
    }

    SCOPED_TRACE("the weapon destroyed");
    // This gun is not in any of the tank's slots, so destroying it leaves the tank's own weapons
    // alone. The rattle must end with the gun, as nobody would be left to stop it.
    auto spare = std::make_unique<cMachineGunWeapon>(game.get(), &tank());
    spare->loaded = 5;
    spare->setTrigger(true);
    const unsigned int rattle = spare->firingSound;
    ASSERT_TRUE(playing(rattle));
    spare.reset();
    EXPECT_FALSE(playing(rattle));
}

TEST_F(MachineGunTest, ChangingWeaponsWhileFiringStopsTheStreamUntilFireIsPressedAgain) {
    chooseMachineGunOwning(50);
    shooter->held[kFire] = true;
    // Eight frames are 0.16 s, so the rounds due at 0 and 0.1 s have gone and the next, at 0.2 s,
    // has not.
    for (int i = 0; i < 8; ++i) {
        step(kFrame);
    }
    const unsigned int rattle = gun().firingSound;
    ASSERT_TRUE(playing(rattle));
    ASSERT_EQ(clearRounds(), 2u) << "at 0 and 0.1 s";

    // Down to the shell weapon and back up, with fire held all the while.
    shooter->held[kWeaponDown] = true;
    step(kFrame);
    shooter->held[kWeaponDown] = false;
    EXPECT_EQ(tank().weaponIndex, cTank::kShellSlot);
    EXPECT_FALSE(tank().fireHeld);
    EXPECT_EQ(gun().firingSound, 0u);
    EXPECT_FALSE(playing(rattle));
    step(0.2f);
    shooter->held[kWeaponUp] = true;
    step(kFrame);
    shooter->held[kWeaponUp] = false;
    ASSERT_EQ(tank().weaponIndex, cTank::kMachineGunSlot);
    // These 0.4 s outlast the 0.1 s cooldown that the selection started. Silence here therefore
    // comes from the trigger not being held, and the gun is cool for the press that follows.
    for (int i = 0; i < 20; ++i) {
        step(kFrame);
    }
    EXPECT_TRUE(takeRounds().empty()) << "held fire does not take up the new weapon";
    EXPECT_EQ(gun().firingSound, 0u);

    shooter->held[kFire] = false;
    step(kFrame);
    shooter->held[kFire] = true;
    step(kFrame);
    EXPECT_NE(gun().firingSound, 0u);
    EXPECT_EQ(clearRounds(), 1u) << "a new press fires again";
    // Two rounds went before the change of weapon and one after it, which leaves 47 owned.
    EXPECT_EQ(gun().ammo, 50 - 3);
}

// Loading copies from the rounds owned without taking any away; each shot then lowers both counts.
// 120 owned load 50, ten shots leave 40 loaded and 110 owned, and the next round fills the load to
// 50 again while the 110 stay.
TEST_F(MachineGunTest, AtMostFiftyRoundsAreLoadedAndTheRestStayOwned) {
    gun().ammo = 120;
    gun().newRound();
    EXPECT_EQ(gun().loaded, 50);
    tank().fireHeld = true;
    gun().cooldown = 0.0f;
    // From a cooldown of 0, rounds fall due at 0, 0.1 and so on to 0.9 s, which makes ten within
    // 0.95 s.
    gun().update(0.95f);
    EXPECT_EQ(clearRounds(), 10u);
    EXPECT_EQ(gun().loaded, 40);
    EXPECT_EQ(gun().ammo, 110);
    gun().newRound();
    EXPECT_EQ(gun().loaded, 50);
    EXPECT_EQ(gun().ammo, 110) << "rounds not fired are kept";

    gun().ammo = 30;
    gun().newRound();
    EXPECT_EQ(gun().loaded, 30);
}

// The cases run in order on the same victim: it survives, is destroyed, then is hit as a wreck.
// The kill is credited when the tank goes from alive to destroyed, so the third hit still lowers
// health but adds no kill.
TEST_F(WindowedMachineGunTest, ARoundDamagesOnlyTheFirstTankItStrikesAndCreditsAKillOnce) {
    cScriptedPlayer& victim = addTankAt(0.0f);
    cScriptedPlayer& bystander = addTankAt(0.6f);
    struct Case {
        const char* name;
        // The second case takes 2 from 1.5 and ends at 0, not -0.5. The third starts from that 0
        // and does go below it, to -2.
        float healthBefore, healthAfter;  // a tank destroyed is left at 0
        bool destroys;
    };
    const Case cases[] = {
        {"the tank survives the hit", 50.0f, 48.0f, false},
        {"the hit destroys the tank", 1.5f, 0.0f, true},
        {"the wreck is struck again", 0.0f, -2.0f, false},
    };
    const std::vector<float> ground = groundShape(*game->terrain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wreck keeps the health the previous case left it with, so that case really starts
        // from a destroyed tank.
        if (c.healthBefore > 0.0f) {
            victim.tank.health = c.healthBefore;
        }
        const int killsBefore = shooter->killCount;
        const std::size_t entitiesBefore = game->entities.size();
        // Level with the victim's body, one step right through it into the bystander.
        game->now = 1.0f;
        // The round is made here and never enters the world list, so the one entity added below
        // can be the clang. At 25 units a second it covers 2 units in 0.08 s, from -1 to 1,
        // passing the victim at 0 and the bystander at 0.6.
        auto* round = new cMachineGunRound(game.get(), shooter, -1.0f, -1.9f, 25.0f, 0.0f, 1.0f,
                                           cMachineGunWeapon::settings.damage);
        // The first update, at age 0, leaves the round at its start. The second then tests the
        // stretch from there to where it has got to.
        ASSERT_TRUE(flyAt(round, 1.0f));
        ASSERT_TRUE(flyAt(round, 1.08f));
        EXPECT_TRUE(round->spent);
        EXPECT_NEAR(round->x, 1.0f, kTolerance) << "it stops where it got to";
        // The drop is 0.032, so the round ends at -1.932, still above the ground at -2. The ground
        // therefore plays no part in this hit.
        EXPECT_NEAR(round->y, -1.9f - 5.0f * 0.08f * 0.08f, kTolerance);

        EXPECT_EQ(shooter->killCount - killsBefore, c.destroys ? 1 : 0);
        if (c.destroys) {
            EXPECT_EQ(shooter->kills[killsBefore], &victim);
            EXPECT_TRUE(victim.tank.destroyed);
        }
        EXPECT_NEAR(victim.tank.health, c.healthAfter, kTolerance);
        EXPECT_FLOAT_EQ(bystander.tank.health, cTank::kFullHealth);
        EXPECT_FLOAT_EQ(shooter->tank.health, cTank::kFullHealth);

        ASSERT_EQ(game->entities.size(), entitiesBefore + 1) << "the clang and nothing else";
        auto* clang = dynamic_cast<cSoundEntity*>(game->entities.back());
        ASSERT_NE(clang, nullptr);
        const cSoundEntity reference(game.get(), kSoundMetal, false);
        EXPECT_EQ(recordingOf(clang->source), recordingOf(reference.source));
        EXPECT_EQ(countOf<cBlast>(*game), 0);
        EXPECT_EQ(groundShape(*game->terrain), ground) << "no crater";

        // The update that stops a round still returns true, so it is drawn once more; the
        // following one removes it.
        EXPECT_FALSE(flyAt(round, 1.1f)) << "drawn once where it stopped, then gone";
        EXPECT_EQ(game->entities.size(), entitiesBefore + 1);
    }
    EXPECT_EQ(shooter->killCount, 1);
}

// The sides lie at x = -10 and 10, and reaching one exactly counts as leaving. A round that has
// gone past a side stays where it got to, such as 11, whereas one that hits the ground is set back
// to the point where it met it.
TEST_F(MachineGunTest, ARoundStopsAtTheGroundOrTheFieldsSidesAndLeavesNoMark) {
    struct Case {
        const char* name;
        float startX, startY, vx;
        float now;           // of the second update
        float stopX, stopY;  // where the head is left
        bool stops;
    };
    // The chord from (0, -1) to (2, -6) meets the ground at x = 0.4; from
    // height 0 a round has dropped to -1.25 after half a second.
    const Case cases[] = {
        {"into the ground", 0.0f, -1.0f, 2.0f, 1.0f, 0.4f, kGroundLevel, true},
        {"exactly on the right side", 9.0f, 0.0f, 2.0f, 0.5f, 10.0f, -1.25f, true},
        {"exactly on the left side", -9.0f, 0.0f, -2.0f, 0.5f, -10.0f, -1.25f, true},
        {"well past the right side", 9.0f, 0.0f, 4.0f, 0.5f, 11.0f, -1.25f, true},
        {"just inside the right side", 9.0f, 0.0f, 1.96f, 0.5f, 9.98f, -1.25f, false},
    };
    const std::vector<float> ground = groundShape(*game->terrain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t entitiesBefore = game->entities.size();
        auto* round = new cMachineGunRound(game.get(), shooter, c.startX, c.startY, c.vx, 0.0f,
                                           0.0f, cMachineGunWeapon::settings.damage);
        ASSERT_TRUE(flyAt(round, 0.0f));
        ASSERT_TRUE(flyAt(round, c.now));
        EXPECT_EQ(round->spent, c.stops);
        EXPECT_NEAR(round->x, c.stopX, kTolerance);
        EXPECT_NEAR(round->y, c.stopY, kTolerance);
        // The round just inside the side reaches about 10.02 in this update and stops there, but
        // the call still returns true, because a round is removed one update after it stops.
        EXPECT_EQ(flyAt(round, c.now + kFrame), !c.stops);
        // Deletes the round that is still there; for the others flyAt has already cleared the
        // pointer.
        delete round;
        EXPECT_EQ(game->entities.size(), entitiesBefore) << "no sound, no blast";
        EXPECT_EQ(groundShape(*game->terrain), ground);
    }
    EXPECT_FLOAT_EQ(shooter->tank.health, cTank::kFullHealth);

    // Launched a second before its first update, a round tests the whole
    // stretch from the muzzle at once.
    auto* late = new cMachineGunRound(game.get(), shooter, 0.0f, -1.0f, 2.0f, 0.0f, -1.0f,
                                      cMachineGunWeapon::settings.damage);
    ASSERT_TRUE(flyAt(late, 0.0f));
    EXPECT_TRUE(late->spent);
    EXPECT_NEAR(late->x, 0.4f, kTolerance);
    EXPECT_NEAR(late->y, kGroundLevel, kTolerance);
    delete late;
}

// Whether anything was drawn inside a world rectangle of the frame just drawn.
bool inkWithin(const cScreen& screen, float left, float bottom, float right, float top) {
    const int x0 = static_cast<int>((left + 10.0f) / 20.0f * screen.width);
    const int y0 = static_cast<int>((bottom + 7.5f) / 15.0f * screen.height);
    const int x1 = static_cast<int>((right + 10.0f) / 20.0f * screen.width);
    const int y1 = static_cast<int>((top + 7.5f) / 15.0f * screen.height);
    std::vector<unsigned char> rgb(static_cast<std::size_t>((x1 - x0) * (y1 - y0) * 3));
    // The frame is read from the back buffer, where it was just drawn, so this has to come before
    // the buffers are swapped.
    glReadBuffer(GL_BACK);
    // By default OpenGL pads each row it returns to a multiple of 4 bytes. The buffer holds
    // exactly 3 bytes a pixel, so padded rows could run past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return std::any_of(rgb.begin(), rgb.end(), [](unsigned char value) { return value != 0; });
}

// The state each draw must leave behind: depth test on, blending and texturing off. What is drawn
// next would otherwise pick up the round's or the panel's settings.
void expectStandardState() {
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// The tail is where the round was 0.01 s earlier. At age 0.12 the head is at -2 + 25 x 0.12 = 1
// and the tail, at age 0.11, at 0.75. By then they have dropped to about 0.93 and 0.94, inside the
// band from 0.85 to 1 that is searched for ink.
TEST_F(WindowedMachineGunTest, ARoundIsAStreakOverItsLastHundredthOfASecond) {
    // Level at first, so the streak lies along y = 1 from x = 0.75 to 1.
    auto* round = new cMachineGunRound(game.get(), shooter, -2.0f, 1.0f, 25.0f, 0.0f, 0.0f,
                                       cMachineGunWeapon::settings.damage);
    ASSERT_TRUE(flyAt(round, 0.0f));
    // At age 0 the tail would belong to a moment before the launch, so it stays at the start.
    EXPECT_FLOAT_EQ(round->tailX, -2.0f) << "never behind the muzzle";
    ASSERT_TRUE(flyAt(round, 0.12f));
    EXPECT_NEAR(round->tailX, -2.0f + 25.0f * 0.11f, kTolerance);
    EXPECT_NEAR(round->tailY, 1.0f - 5.0f * 0.11f * 0.11f, kTolerance);

    game->screen.clear();
    round->draw();
    EXPECT_TRUE(inkWithin(game->screen, round->tailX, 0.85f, round->x, 1.0f));
    // The searches ahead and behind start 0.1 away from the streak's ends, which leaves room for
    // the edge pixels of the line.
    EXPECT_FALSE(inkWithin(game->screen, round->x + 0.1f, 0.5f, round->x + 1.0f, 1.5f));
    EXPECT_FALSE(inkWithin(game->screen, round->tailX - 1.0f, 0.5f, round->tailX - 0.1f, 1.5f));
    expectStandardState();
    delete round;
}

TEST_F(WindowedMachineGunTest, ThePanelShowsTheIconAndABarOneUnitLongForFiftyRounds) {
    constexpr float kLeft = -3.0f;
    const int loads[] = {50, 25, 0};
    for (int loaded : loads) {
        SCOPED_TRACE(std::to_string(loaded) + " loaded");
        gun().loaded = loaded;
        game->screen.clear();
        gun().draw(kLeft);
        EXPECT_TRUE(inkWithin(game->screen, kLeft, 6.7f, kLeft + 0.3f, 7.0f)) << "the icon";
        // The bar begins 0.4 right of the panel's left edge and grows 0.02 for each round, so 50
        // rounds end at -1.6, 25 at -2.1 and none at -2.6.
        const float barEnd = kLeft + 0.4f + 0.02f * static_cast<float>(loaded);
        // With nothing loaded there is no bar to find, and the search below then covers the space
        // right of the icon where it would have been.
        if (loaded > 0) {
            EXPECT_TRUE(inkWithin(game->screen, barEnd - 0.1f, 6.8f, barEnd - 0.05f, 6.9f));
        }
        EXPECT_FALSE(inkWithin(game->screen, barEnd + 0.05f, 6.6f, kLeft + 2.0f, 7.1f));
        expectStandardState();
    }
}

TEST_F(MachineGunTest, TheGunTakesItsCooldownAndPriceFromTheSettingsWhenBuilt) {
    // SetUp has already started a game without these options, so it is stopped and a new one
    // started to have them read.
    stopGame();
    startGame("[MachineGun]\nCooldownTime = 0.25\n[Price]\nMachineGun = 70\n");
    // Built without a tank, which works here because the weapon is neither selected nor fired.
    cMachineGunWeapon weapon(game.get(), nullptr);
    EXPECT_FLOAT_EQ(weapon.cooldownTime, 0.25f);
    EXPECT_EQ(weapon.price, 70);
    EXPECT_EQ(weapon.ammo, 0);
    EXPECT_EQ(weapon.firingSound, 0u);
}

// Zero is treated differently from value to value: a damage or price of 0 is kept, while a
// cooldown or speed of 0 falls back to the default. The gun fires one round per cooldown, so a
// cooldown of 0 would put no limit on the rounds due in a frame.
TEST(MachineGunSettings, ValuesBelowZeroAndACooldownOrSpeedOfNothingTakeTheDefaults) {
    ScratchFolder folder("tallowmere-machinegun");
    struct Expected {
        float cooldown, damage, speed;
        int price;
    };
    struct Case {
        const char* name;
        std::string text;
        Expected expected;
    };
    const Case cases[] = {
        {"nothing set", "", {0.1f, 2.0f, 25.0f, 50}},
        {"below zero",
         "[MachineGun]\nCooldownTime = -0.2\nDamage = -3\nSpeed = -5\n[Price]\nMachineGun = -10\n",
         {0.1f, 2.0f, 25.0f, 50}},
        {"zero",
         "[MachineGun]\nCooldownTime = 0\nDamage = 0\nSpeed = 0\n[Price]\nMachineGun = 0\n",
         {0.1f, 0.0f, 25.0f, 0}},
        {"above zero",
         "[MachineGun]\nCooldownTime = 0.05\nDamage = 4\nSpeed = 30\n[Price]\nMachineGun = 80\n",
         {0.05f, 4.0f, 30.0f, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path / "options.ini";
        // Opening the stream empties the file, so nothing from the case before remains. It closes
        // at the end of the statement, before the settings are read back.
        std::ofstream(path) << c.text;
        const auto taken = MachineGunWeaponSettings::read(cIniFile(path.string()));
        EXPECT_FLOAT_EQ(taken.cooldownTime, c.expected.cooldown);
        EXPECT_FLOAT_EQ(taken.damage, c.expected.damage);
        EXPECT_FLOAT_EQ(taken.speed, c.expected.speed);
        EXPECT_EQ(taken.price, c.expected.price);
    }
}

}  // namespace
