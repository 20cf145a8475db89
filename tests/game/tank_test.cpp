// The tank on small hand-built grounds: driving, sliding, falling and the
// jump jets; aiming; damage and the wreck's smoke; whether a path crosses
// it; firing and changing weapons; and how it looks.
#include "entities/tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/smoke.h"
#include "gamefixture.h"
#include "platform/audio.h"
#include "platform/inputlayouts.h"
#include "roundsupport.h"
#include "support/boundedwait.h"
#include "weapons/weapon.h"

namespace {

// Most tests update the tank in frames of this length, fifty to the second. Counts such as "every
// eleventh frame" below follow from it and change if it does.
constexpr float kStep = 0.02f;
constexpr float kPi = 3.141592654f;

// Turns a tilt in degrees into the gradient that ridge() takes, height lost per unit of x: 45
// degrees gives 1, 20 degrees about 0.364.
float slopeFor(float degrees) {
    return std::tan(degrees / 180.0f * kPi);
}

// A ridge with its crest at x = 0 falling away on both sides at the given
// gradient; a gradient of 0 is flat ground at the crest's height.
cTerrain ridge(float crest, float gradient) {
    cTerrain terrain = unitSliceTerrain();
    // Each slice gets one layer of bedrock whose two ends are worked out from their distance to x
    // = 0, so neighbouring slices meet without a step. With crest 3 and gradient 0.364 the ground
    // at x = -4 is 3 - 1.456 = 1.544 high.
    for (int i = 0; i < static_cast<int>(terrain.slices.size()); ++i) {
        const float left = terrain.sliceLeft(i);
        const float right = terrain.sliceRight(i);
        terrain.slices[i].push_back(
            bedrock(crest - gradient * std::fabs(left), crest - gradient * std::fabs(right)));
    }
    return terrain;
}

// Ground at 0 from x = -1 to 1, falling one unit at each edge.
cTerrain mesa() {
    cTerrain terrain = ridge(-1.0f, 0.0f);
    // Slices 9 and 10 cover x from -1 to 1. Replacing their one layer lifts both ends to 0 while
    // the neighbours stay at -1, which makes the edges sheer drops and not slopes.
    for (int slice : {9, 10}) {
        terrain.slices[slice].front() = bedrock(0.0f, 0.0f);
    }
    return terrain;
}

// Remembers what the tank asked of it; usable or not, and with the answers
// its trigger gives, as a test sets them.
class cCountingWeapon : public cWeapon {
public:
    // Five seconds is far longer than one frame, so a test can tell a cooldown that has just
    // restarted from one that has run down. The trigger below pays no heed to the cooldown.
    cCountingWeapon(cGameCore* game, cTank* tank) : cWeapon(game, tank) { cooldownTime = 5.0f; }

    // Counts presses and releases apart and gives the answer set for each. An answer of false
    // tells the tank that the weapon has nothing left, and the tank then goes back to its shell
    // weapon.
    bool setTrigger(bool pressed) override {
        if (pressed) {
            ++presses;
            return answerToPress;
        }
        ++releases;
        return answerToRelease;
    }
    void update(float dt) override { coolDown(dt); }
    // Counts refused calls too, so a test can see that the tank asked an empty weapon and passed
    // it over. The cooldown restarts only when the weapon accepts.
    bool select() override {
        ++selects;
        if (usable) {
            cooldown = cooldownTime;
        }
        return usable;
    }
    void draw(float) override {}
    void deselect() override { ++deselects; }

    // Unusable by default, so a change of weapon passes over each slot that a test has not opened.
    bool usable = false;
    bool answerToPress = true;
    bool answerToRelease = true;
    int presses = 0;
    int releases = 0;
    int selects = 0;
    int deselects = 0;
};

// A round in play with one scripted player whose tank the test drives by
// calling its update directly.
class TankTest : public GameTest {
protected:
    explicit TankTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}
    // The player must exist before tank() is called, and newRound() comes last so that the tank
    // starts its round with the mode and the ground already in place. The count of three living
    // tanks is set by hand, for the tests that watch it fall.
    void SetUp() override {
        startGame();
        game->mode = GameMode::RoundPlay;
        game->terrain = std::make_unique<cTerrain>(ridge(0.0f, 0.0f));
        player = &addScriptedPlayer(*game);
        game->tanksAlive = 3;
        tank().newRound();
    }

    cTank& tank() { return player->tank; }
    // Swaps the ground without moving the tank, so callers put the tank down again afterwards.
    void useGround(cTerrain ground) {
        game->terrain = std::make_unique<cTerrain>(std::move(ground));
    }
    void hold(Control control, bool down = true) { player->held.at(control) = down; }
    void run(float seconds, float dt = kStep) {
        // The bound is half a frame short of the end so that rounding in t cannot add or drop an
        // update: run(1.0f) stops at 0.99 and makes 50 updates, with t from 0 to about 0.98.
        for (float t = 0.0f; t < seconds - dt / 2.0f; t += dt) {
            tank().update(dt);
        }
    }
    // The tank put down at x and given time to settle on the ground.
    void standAt(float atX) {
        // On a steep slope the tank is already sliding during this second, and a held control
        // already drives it. Tests that measure movement therefore read x after this call.
        tank().placeAt(atX);
        run(1.0f);
    }
    // Counts the puffs in the world's list. run() calls just the tank's update and not the puffs'
    // own, so they pile up and the count shows how many the tank has let out.
    int puffsInWorld() const {
        int puffs = 0;
        for (cEntity* entity : game->entities) {
            puffs += dynamic_cast<cSmoke*>(entity) != nullptr ? 1 : 0;
        }
        return puffs;
    }
    // Gives the first puff in list order, or null if there is none. The world keeps ownership.
    const cSmoke* firstPuff() const {
        for (cEntity* entity : game->entities) {
            if (auto* puff = dynamic_cast<cSmoke*>(entity)) {
                return puff;
            }
        }
        return nullptr;
    }
    // Counting weapons in every slot: only the shell weapon's slot is usable.
    std::array<cCountingWeapon*, cTank::kWeaponSlots> countingWeapons() {
        std::array<cCountingWeapon*, cTank::kWeaponSlots> installed{};
        for (int slot = 0; slot < cTank::kWeaponSlots; ++slot) {
            auto weapon = std::make_unique<cCountingWeapon>(game.get(), &tank());
            // The tank owns the weapons and the returned array merely points at them. A second
            // call replaces the weapons, so pointers from an earlier call must not be used after
            // it.
            installed[slot] = weapon.get();
            tank().weapons[slot] = std::move(weapon);
        }
        installed[cTank::kShellSlot]->usable = true;
        return installed;
    }

    cScriptedPlayer* player = nullptr;
};

using WindowedTankTest = Windowed<TankTest>;

// Each case starts afresh with newRound() and settles for a second before the measured second
// begins. Starting at x = -4 puts the tank on the left flank, which rises to the right and gives a
// positive tilt; x = 4 mirrors it.
TEST_F(TankTest, OnTheGroundATankStaysDrivesOrSlidesAsTheSlopeAndControlsSay) {
    struct Case {
        const char* rule;
        float gradient;
        float startX;
        int held;     // a driving control, or -1
        float tilt;   // degrees, once settled
        float speed;  // across the field, units per second
    };
    const float gentle = slopeFor(20.0f);
    const float steep = slopeFor(40.0f);
    // Driving is 0.2 along the ground; a slide adds a 65th of that per degree
    // of tilt, downhill: on 20 degrees (0.2 - 0.0615) cos 20 = 0.1301 uphill,
    // on 40 degrees 0.1231 cos 40 = 0.0943 with no control held.
    const Case cases[] = {
        {"flat ground: stays", 0.0f, 0.5f, -1, 0.0f, 0.0f},
        {"flat ground: drives right at MoveSpeed", 0.0f, 0.5f, kTankRight, 0.0f, 0.2f},
        {"flat ground: drives left at MoveSpeed", 0.0f, 0.5f, kTankLeft, 0.0f, -0.2f},
        {"20 degrees rising right: stays", gentle, -4.0f, -1, 20.0f, 0.0f},
        {"20 degrees falling right: stays", gentle, 4.0f, -1, -20.0f, 0.0f},
        {"20 degrees: drives uphill, held back", gentle, -4.0f, kTankRight, 20.0f, 0.1301f},
        {"20 degrees mirrored: drives uphill", gentle, 4.0f, kTankLeft, -20.0f, -0.1301f},
        {"40 degrees rising right: slides left", steep, -4.0f, -1, 40.0f, -0.0943f},
        {"40 degrees falling right: slides right", steep, 4.0f, -1, -40.0f, 0.0943f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        useGround(ridge(3.0f, c.gradient));
        player->held = {};
        if (c.held >= 0) {
            hold(static_cast<Control>(c.held));
        }
        tank().newRound();
        standAt(c.startX);
        EXPECT_NEAR(tank().tilt, c.tilt, 0.1f);
        // Exactly one second passes between this reading and the next, so the difference in x is
        // the speed itself.
        const float settledX = tank().x;
        run(1.0f);
        EXPECT_TRUE(tank().onGround);
        // A tank at rest is compared exactly: even a tiny creep from rounding would add up over a
        // long round.
        if (c.speed == 0.0f) {
            EXPECT_EQ(tank().x, settledX);
        } else {
            EXPECT_NEAR(tank().x - settledX, c.speed, 0.002f);
        }
        // The surface is looked up from a height of 100, well above the ridge's crest at 3.
        const float surface = game->terrain->surfaceBelow(tank().x, 100.0f);
        EXPECT_NEAR(tank().y, surface, 1e-3f) << "it keeps to the surface";
    }
}

// Seconds from the drop until the tank's tilt comes within half a degree of
// the slope and stays there for the rest of two seconds.
float settlingTime(cTank& tank, float slopeDegrees, float startTilt, float framesPerSecond) {
    constexpr float kWatch = 2.0f;
    constexpr float kSettled = 0.5f;
    const int frames = static_cast<int>(kWatch * framesPerSecond);
    tank.newRound();
    tank.placeAt(-4.3f);
    // The tilt is set after the tank has been put down, so the first update starts from exactly
    // this value.
    tank.tilt = startTilt;
    int settledFrom = 0;
    // Each frame outside the half degree moves the start of settling to the frame after it, so a
    // tank that swings through the slope and out again does not count as settled. If frame 6 is
    // the last one outside, at 60 frames a second the result is 7 / 60 = 0.117 s.
    for (int frame = 1; frame <= frames; ++frame) {
        tank.update(1.0f / framesPerSecond);
        if (std::fabs(tank.tilt - slopeDegrees) >= kSettled) {
            settledFrom = frame + 1;
        }
    }
    // A tank still outside in the last frame leaves settledFrom at frames + 1. It then gets 3 s,
    // longer than the watch, which fails the caller's check that it settles within a second.
    return settledFrom <= frames ? settledFrom / framesPerSecond : kWatch + 1.0f;
}

TEST_F(TankTest, ATankSettlesOnASlopeInTheSameTimeAtAnyFrameRate) {
    // The ground turns a tank by at most 450 degrees a second; below that the
    // turn follows how far its corners are from the ground. Settling is seen
    // only at the end of a frame, so two frame rates agree to within a frame
    // of the slower one.
    constexpr float kMostTurnPerSecond = 450.0f;
    struct Case {
        const char* rule;
        float slope;
        float startTilt;
    };
    const Case cases[] = {
        {"20 degrees, dropped level: every step follows the corners", 20.0f, 0.0f},
        {"25 degrees, dropped tipped 25 the other way: the first steps are at the most", 25.0f,
         -25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        useGround(ridge(3.0f, slopeFor(c.slope)));
        // The shortest time the turning limit allows, less the half degree that counts as settled:
        // 19.5 / 450 = 0.043 s for the first case and 49.5 / 450 = 0.11 s for the second.
        const float quickest = (c.slope - c.startTilt - 0.5f) / kMostTurnPerSecond;
        const float atSixty = settlingTime(tank(), c.slope, c.startTilt, 60.0f);
        EXPECT_LT(atSixty, 1.0f) << "it settles";
        EXPECT_GE(atSixty, quickest);
        for (const float framesPerSecond : {30.0f, 144.0f}) {
            SCOPED_TRACE(framesPerSecond);
            const float settled = settlingTime(tank(), c.slope, c.startTilt, framesPerSecond);
            // The slower of the two rates sets the tolerance: a thirtieth of a second for 30
            // against 60, a sixtieth for 144 against 60.
            EXPECT_NEAR(settled, atSixty, 1.0f / std::fmin(framesPerSecond, 60.0f));
            EXPECT_GE(settled, quickest);
        }
    }
}

// The drops of 0.04 and 0.06 lie close on either side of the height at which the tank stops
// following the ground and starts to fall.
TEST_F(TankTest, GroundCutAwayByMoreThanAHairIsAFallAndLessIsFollowedAtOnce) {
    struct Case {
        float drop;
        bool fallsFirst;
    };
    const Case cases[] = {{0.04f, false}, {0.06f, true}, {0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        useGround(ridge(0.0f, 0.0f));
        tank().newRound();
        standAt(0.5f);
        ASSERT_TRUE(tank().onGround);
        // Lowers the ground under the standing tank without telling the tank, which has to find
        // out in its next update.
        game->terrain->slices[kMiddleSlice].front() = bedrock(-c.drop, -c.drop);
        tank().update(kStep);
        EXPECT_EQ(tank().onGround, !c.fallsFirst);
        if (!c.fallsFirst) {
            EXPECT_NEAR(tank().y, -c.drop, 1e-5f);
        }
        // A second is enough for the deepest drop: falling 0.5 under gravity 5 takes about 0.45 s.
        run(1.0f);
        EXPECT_TRUE(tank().onGround);
        EXPECT_NEAR(tank().y, -c.drop, 1e-5f) << "it lands on the lower ground";
    }
}

TEST_F(TankTest, ATankThatDrivesOffALedgeFallsStraightDown) {
    constexpr int kFramesToCrossTheMesa = 1000;  // 20 s at MoveSpeed, plenty
    constexpr int kFramesToFallOneUnit = 50;     // 0.63 s under gravity 5, with room
    struct Case {
        Control drive;
        float startX;
    };
    for (const Case& c : {Case{kTankRight, 0.5f}, Case{kTankLeft, -0.5f}}) {
        SCOPED_TRACE(c.startX);
        useGround(mesa());
        player->held = {};
        tank().newRound();
        standAt(c.startX);
        hold(c.drive);
        const auto update = [&] { tank().update(kStep); };
        ASSERT_TRUE(stepUntil([&] { return !tank().onGround; }, update, kFramesToCrossTheMesa,
                              "the tank to leave the mesa"));
        // The control is let go as soon as the tank is in the air, so the fall is watched with
        // nothing held.
        hold(c.drive, false);
        const float edgeX = tank().x;
        EXPECT_GT(std::fabs(edgeX), 1.0f) << "it left from beyond the edge";
        // The driving speed is not carried into the fall. That is why x can be compared exactly
        // with edgeX after the landing.
        EXPECT_EQ(tank().vx, 0.0f);
        ASSERT_TRUE(stepUntil([&] { return tank().onGround; }, update, kFramesToFallOneUnit,
                              "the tank to land"));
        EXPECT_EQ(tank().x, edgeX);
        EXPECT_LT(tank().y, -0.5f) << "it came down on the lower ground";
    }
}

TEST_F(TankTest, WithoutFuelTheJetsDoNothing) {
    standAt(0.5f);
    const float groundY = tank().y;
    hold(kJumpJets);
    // The ground is checked after every frame because a short hop could be over again by the end
    // of the run.
    for (int frame = 0; frame < 20; ++frame) {
        tank().update(kStep);
        ASSERT_TRUE(tank().onGround) << "no hop in frame " << frame;
    }
    EXPECT_EQ(tank().y, groundY);
    EXPECT_EQ(puffsInWorld(), 0);
    EXPECT_FALSE(tank().jetSoundOn);
    EXPECT_EQ(tank().jetSound, 0u);
}

// The fuel for the round is a share of what is owned, at most 1, and burning takes the same amount
// from both. With 3.5 owned the difference between the two therefore stays at 2.5 until the tank
// is empty.
TEST_F(TankTest, OwnedFuelGivesAFullTankEachRoundAndIsBurntAsTheJetsFire) {
    tank().fuelOwned = 3.5f;
    tank().newRound();
    EXPECT_FLOAT_EQ(tank().fuel, 1.0f);
    EXPECT_FLOAT_EQ(tank().fuelOwned, 3.5f);
    standAt(0.5f);
    const float groundY = tank().y;

    hold(kJumpJets);
    // One second of jets burns 0.2, so 1 falls to 0.8 and 3.5 to 3.3.
    run(1.0f);
    EXPECT_FALSE(tank().onGround);
    EXPECT_GT(tank().y, groundY + 0.5f) << "the jets lift it off";
    EXPECT_NEAR(tank().fuel, 0.8f, 1e-4f);
    EXPECT_NEAR(tank().fuelOwned, 3.3f, 1e-4f);
    EXPECT_GT(puffsInWorld(), 10);
    const cSmoke* exhaust = firstPuff();
    ASSERT_NE(exhaust, nullptr);
    EXPECT_EQ(exhaust->texture, 2);
    EXPECT_FLOAT_EQ(exhaust->fadeRate, 2.5f);
    EXPECT_TRUE(tank().jetSoundOn);
    EXPECT_NE(tank().jetSound, 0u);
    EXPECT_TRUE(game->audio->isPlaying(tank().jetSound));

    // Frames of 0.03 s burn 0.006 each, which does not divide what is left:
    // the last one burns only the rest.
    for (int frame = 0; frame < 200; ++frame) {
        tank().update(0.03f);
        ASSERT_GE(tank().fuel, 0.0f);
        ASSERT_NEAR(tank().fuelOwned - tank().fuel, 2.5f, 1e-4f);
    }
    EXPECT_EQ(tank().fuel, 0.0f);
    EXPECT_NEAR(tank().fuelOwned, 2.5f, 1e-4f);
    EXPECT_FALSE(tank().jetSoundOn);
    EXPECT_EQ(tank().jetSound, 0u);

    // The 2.5 still owned is more than one tankful, so the new round starts full again.
    tank().newRound();
    EXPECT_FLOAT_EQ(tank().fuel, 1.0f);
}

TEST_F(TankTest, TheLastOfTheBoughtFuelRunsOutAtNothingNotBelow) {
    tank().fuelOwned = 0.5f;
    tank().newRound();
    standAt(0.5f);
    hold(kJumpJets);
    // Six seconds of jets would burn 1.2, more than twice what is owned. Both amounts must end at
    // exactly 0, with no remainder on either side.
    run(6.0f, 0.03f);
    EXPECT_EQ(tank().fuel, 0.0f);
    EXPECT_EQ(tank().fuelOwned, 0.0f);
}

TEST_F(TankTest, AJettingTankPushedAgainstTheWallRisesAlongIt) {
    tank().fuelOwned = 1.0f;
    tank().newRound();
    standAt(9.9f);
    hold(kJumpJets);
    hold(kTankRight);  // tips it right, so the thrust pushes it into the wall
    // Half a second gives the tank time to tip over and reach the wall at x = 10. After that each
    // frame must hold it exactly there, with no sideways speed, while it goes on rising.
    run(0.5f);
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        const float lastY = tank().y;
        tank().update(kStep);
        EXPECT_EQ(tank().x, 10.0f);
        EXPECT_EQ(tank().vx, 0.0f);
        EXPECT_GT(tank().y, lastY);
    }
}

// The two pairs of controls settle a conflict differently: opposite turns cancel each other, while
// raising the power wins over lowering it.
TEST_F(TankTest, BothTurningControlsStopTheGunAndBothPowerControlsRaiseThePower) {
    standAt(0.5f);
    hold(kGunLeft);
    run(0.5f);
    EXPECT_NEAR(tank().gunAngleSpeed, 30.0f, 1e-3f);
    const float angle = tank().gunAngle;
    hold(kGunRight);
    // One update is enough: the gun stops dead from 30 degrees a second and does not turn any
    // further in that frame.
    tank().update(kStep);
    EXPECT_EQ(tank().gunAngleSpeed, 0.0f);
    EXPECT_EQ(tank().gunAngle, angle);

    hold(kGunUp);
    hold(kGunDown);
    run(0.5f);
    EXPECT_GT(tank().gunPower, cTank::kStartPower);
    EXPECT_GT(tank().gunPowerSpeed, 0.0f);
}

TEST_F(TankTest, TheGunStopsAtItsLimitsOfAngleAndPower) {
    struct Case {
        Control held;
        // A pointer to the member lets one table cover both the angle and the power.
        float cTank::*field;
        float limit;
    };
    const Case cases[] = {
        {kGunLeft, &cTank::gunAngle, 75.0f},
        {kGunRight, &cTank::gunAngle, -75.0f},
        {kGunUp, &cTank::gunPower, 20.0f},
        {kGunDown, &cTank::gunPower, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        tank().newRound();
        standAt(0.5f);
        player->held = {};
        hold(c.held);
        run(10.0f);
        EXPECT_EQ(tank().*c.field, c.limit);
    }
    // This reads the rate left by the last case, so kGunDown has to stay at the end of the table.
    // The power rests at 1 while its rate is still -50.
    EXPECT_EQ(tank().gunPowerSpeed, -50.0f) << "a limit does not reset the rate";
}

TEST_F(TankTest, DuringTheCountdownNothingDrivesJetsAimsOrFiresButTheTankFalls) {
    const auto weapons = countingWeapons();
    game->mode = GameMode::RoundStart;
    tank().fuelOwned = 1.0f;
    tank().newRound();
    tank().placeAt(0.5f);
    // Lifted after being put down, so that there is a fall of one unit to watch. It takes about
    // 0.63 s of the two seconds.
    tank().y = 1.0f;
    for (Control control : {kFire, kWeaponUp, kJumpJets, kTankRight, kGunLeft, kGunUp}) {
        hold(control);
    }
    run(2.0f);
    EXPECT_TRUE(tank().onGround);
    EXPECT_NEAR(tank().y, 0.0f, 1e-5f);
    EXPECT_EQ(tank().x, 0.5f);
    EXPECT_EQ(tank().gunAngle, 0.0f);
    EXPECT_EQ(tank().gunPower, cTank::kStartPower);
    EXPECT_EQ(tank().fuel, 1.0f);
    EXPECT_EQ(puffsInWorld(), 0);
    EXPECT_EQ(tank().weaponIndex, cTank::kShellSlot);
    EXPECT_EQ(weapons[cTank::kShellSlot]->presses, 0);
    // With only the shell weapon usable, a change would go right round and leave weaponIndex as it
    // was. The count of deselects is what shows that no change was tried.
    EXPECT_EQ(weapons[cTank::kShellSlot]->deselects, 0);
}

TEST_F(TankTest, HealthOfExactlyNothingSurvivesAndAWreckIsDestroyedOnlyOnce) {
    const auto weapons = countingWeapons();
    standAt(0.5f);
    // Fire is held before the damage so that there is a trigger for the destruction to let go of.
    hold(kFire);
    tank().update(kStep);
    ASSERT_TRUE(tank().fireHeld);

    EXPECT_FALSE(tank().takeDamage(100.0f));
    EXPECT_EQ(tank().health, 0.0f);
    EXPECT_FALSE(tank().destroyed);
    EXPECT_EQ(game->tanksAlive, 3);

    // Health goes from 0 to -0.5, which destroys the tank, and is then put back to 0. takeDamage
    // returns true just for this destroying hit.
    EXPECT_TRUE(tank().takeDamage(0.5f));
    EXPECT_TRUE(tank().destroyed);
    EXPECT_EQ(tank().health, 0.0f);
    EXPECT_EQ(game->tanksAlive, 2);
    EXPECT_FALSE(tank().fireHeld) << "destruction lets go of the trigger";
    EXPECT_EQ(weapons[cTank::kShellSlot]->releases, 1);

    // Damage to a wreck still lowers its health, here from 0 to -30, but it neither returns true
    // nor takes another tank off the count.
    EXPECT_FALSE(tank().takeDamage(30.0f));
    EXPECT_EQ(tank().health, -30.0f);
    EXPECT_EQ(game->tanksAlive, 2);
}

TEST_F(TankTest, AWreckNoLongerDrivesJetsOrAims) {
    // Fuel is on board, so jets that stay off do so because the tank is a wreck and not because it
    // is empty.
    tank().fuelOwned = 1.0f;
    tank().newRound();
    standAt(0.5f);
    tank().takeDamage(200.0f);
    for (Control control : {kJumpJets, kTankRight, kGunLeft, kGunUp}) {
        hold(control);
    }
    run(1.0f);
    EXPECT_EQ(tank().x, 0.5f);
    EXPECT_TRUE(tank().onGround);
    EXPECT_EQ(tank().fuel, 1.0f);
    EXPECT_EQ(tank().gunAngle, 0.0f);
    EXPECT_EQ(tank().gunPower, cTank::kStartPower);
}

TEST_F(TankTest, AWreckOnTheGroundSmokesAtOnceThenHalfASecondLaterThenEverySecond) {
    standAt(0.5f);
    tank().takeDamage(200.0f);
    tank().update(kStep);
    ASSERT_EQ(puffsInWorld(), 1);
    const cSmoke* puff = firstPuff();
    EXPECT_FLOAT_EQ(puff->x, 0.5f);
    EXPECT_NEAR(puff->y, tank().y + 0.2f, 1e-5f);
    EXPECT_EQ(puff->texture, 5);
    EXPECT_FLOAT_EQ(puff->vx, 0.0f);
    EXPECT_FLOAT_EQ(puff->vy, 0.5f);
    EXPECT_FLOAT_EQ(puff->spin, 0.1f);
    EXPECT_FLOAT_EQ(puff->growth, 0.3f);
    EXPECT_FLOAT_EQ(puff->fadeRate, 0.15f);

    struct Count {
        float at;  // seconds since the first puff
        int puffs;
    };
    float elapsed = 0.0f;
    // The times lie on either side of the puffs due at 0.5 s and 1.5 s, each at least 0.1 s away,
    // so rounding in the timer cannot change a count. Each run covers only the time since the last
    // check.
    for (const Count& count : {Count{0.4f, 1}, Count{0.7f, 2}, Count{1.4f, 2}, Count{1.7f, 3}}) {
        SCOPED_TRACE(count.at);
        run(count.at - elapsed);
        elapsed = count.at;
        EXPECT_EQ(puffsInWorld(), count.puffs);
    }
}

TEST_F(TankTest, AWreckInTheAirSmokesEveryFrameAtFirstThenEveryFewFrames) {
    tank().placeAt(0.5f);
    tank().gravity = 0.0f;  // it hangs in the air for the whole test
    tank().y = 3.0f;
    tank().takeDamage(200.0f);
    run(9 * kStep);
    EXPECT_EQ(puffsInWorld(), 9);
    const cSmoke* puff = firstPuff();
    EXPECT_FLOAT_EQ(puff->y, 3.0f);
    EXPECT_FLOAT_EQ(puff->fadeRate, 0.3f);
    // Once the timer has climbed back to 0 a puff waits out 0.05 s, counted
    // down in the frames between puffs: one in every three or four frames.
    constexpr int kLaterFrames = 40;
    // The tenth frame is about where the quick puffs end, so the count may be one off either way.
    run(kStep);
    const int quickPuffs = puffsInWorld();
    EXPECT_GE(quickPuffs, 9);
    EXPECT_LE(quickPuffs, 11);
    run(kLaterFrames * kStep);
    const int laterPuffs = puffsInWorld() - quickPuffs;
    // The wait of 0.05 s is two and a half frames. Over 40 frames that gives at least 40 / 4 = 10
    // puffs and at most 40 / 3 + 1 = 14 in whole numbers.
    EXPECT_GE(laterPuffs, kLaterFrames / 4);
    EXPECT_LE(laterPuffs, kLaterFrames / 3 + 1);
}

// A path counts when it crosses an edge, not when it merely lies inside or runs along one. At x =
// -0.2 the slanted left side is 0.1 high, so a path coming down to 0.05 hits and one stopping at
// 0.3 does not.
TEST_F(TankTest, APathHitsTheTankOnlyWhereItCrossesTheOutline) {
    struct Case {
        const char* rule;
        float tilt;
        float x1, y1, x2, y2;
        bool hits;
    };
    // Size 0.25 at (0, 0): base from -0.25 to 0.25, top from -0.125 to 0.125 at 0.25.
    const Case cases[] = {
        {"in through the left side", 0.0f, -0.5f, 0.1f, 0.0f, 0.1f, true},
        {"out through the right side", 0.0f, 0.0f, 0.1f, 0.5f, 0.1f, true},
        {"down through the top", 0.0f, 0.0f, 0.5f, 0.0f, 0.2f, true},
        {"up through the base near its left corner", 0.0f, -0.24f, -0.3f, -0.24f, 0.1f, true},
        {"up through the middle of the base", 0.0f, 0.0f, -0.3f, 0.0f, 0.1f, true},
        {"slanting up through the base", 0.0f, 0.3f, -0.1f, 0.1f, 0.05f, true},
        {"down through a slanted side", 0.0f, -0.2f, 0.5f, -0.2f, 0.05f, true},
        {"ending exactly on the base line", 0.0f, 0.1f, -0.5f, 0.1f, 0.0f, false},
        {"of no length, inside", 0.0f, 0.1f, 0.1f, 0.1f, 0.1f, false},
        {"wholly inside", 0.0f, -0.05f, 0.05f, 0.05f, 0.2f, false},
        {"parallel to the left side, outside it", 0.0f, -0.4f, 0.0f, -0.3f, 0.2f, false},
        {"along the left side itself", 0.0f, -0.25f, 0.0f, -0.125f, 0.25f, false},
        {"parallel to the base, below it", 0.0f, -0.5f, -0.1f, 0.5f, -0.1f, false},
        {"just past a base corner", 0.0f, 0.26f, -0.3f, 0.26f, 0.1f, false},
        {"straight down, stopping above a slanted side", 0.0f, -0.2f, 0.5f, -0.2f, 0.3f, false},
        {"far away", 0.0f, 5.0f, 5.0f, 6.0f, 6.0f, false},
        {"along the base line of an upright tank", 0.0f, -0.5f, 0.0f, -0.1f, 0.0f, false},
        {"the same path into the top of a tank on its side", 90.0f, -0.5f, 0.0f, -0.1f, 0.0f, true},
        {"down through the top of an upright tank", 0.0f, 0.1f, 0.5f, 0.1f, 0.2f, true},
        {"the same path beside the base of a tank on its side", 90.0f, 0.1f, 0.5f, 0.1f, 0.2f,
         false},
    };
    tank().x = 0.0f;
    tank().y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The tilt is set directly and no update follows, so the ground cannot level the tank. At
        // 90 degrees the middle of the top moves from (0, 0.25) to (-0.25, 0), where the path
        // along y = 0 from -0.5 to -0.1 crosses it; the base then stands upright at x = 0.
        tank().tilt = c.tilt;
        EXPECT_EQ(tank().hitBySegment(c.x1, c.y1, c.x2, c.y2), c.hits);
    }
}

TEST_F(TankTest, FireActsOnAPressNotOnAHold) {
    const auto weapons = countingWeapons();
    cCountingWeapon& shell = *weapons[cTank::kShellSlot];
    standAt(0.5f);
    hold(kFire);
    run(0.5f);
    // Fire was held for 25 updates, yet the weapon was told of it once. The next press counts only
    // after a release.
    EXPECT_EQ(shell.presses, 1);
    EXPECT_TRUE(tank().fireHeld);
    hold(kFire, false);
    tank().update(kStep);
    EXPECT_EQ(shell.releases, 1);
    EXPECT_FALSE(tank().fireHeld);
    hold(kFire);
    tank().update(kStep);
    EXPECT_EQ(shell.presses, 2);
}

TEST_F(TankTest, AfterAWeaponChangeHeldFireWaitsForANewPress) {
    const auto weapons = countingWeapons();
    cCountingWeapon& shell = *weapons[cTank::kShellSlot];
    cCountingWeapon& gun = *weapons[cTank::kMachineGunSlot];
    gun.usable = true;
    standAt(0.5f);
    hold(kFire);
    tank().update(kStep);
    ASSERT_EQ(shell.presses, 1);

    hold(kWeaponUp);
    tank().update(kStep);
    // Let go at once, or the half second below would bring further changes of weapon.
    hold(kWeaponUp, false);
    EXPECT_EQ(tank().weaponIndex, cTank::kMachineGunSlot);
    EXPECT_EQ(shell.deselects, 1);
    EXPECT_EQ(gun.selects, 1);
    EXPECT_FALSE(tank().fireHeld);
    // The cooldown is 4.98 and not 5 because the new weapon is selected first and then gets its
    // own update in the same frame.
    EXPECT_FLOAT_EQ(gun.cooldown, gun.cooldownTime - kStep) << "selecting restarts the cooldown";

    run(0.5f);
    EXPECT_EQ(gun.presses, 0) << "fire is still held from before the change";
    hold(kFire, false);
    tank().update(kStep);
    // The change already cleared fireHeld, so letting go of the control is passed on to neither
    // weapon.
    EXPECT_EQ(gun.releases, 0);
    EXPECT_EQ(shell.releases, 0) << "the old weapon was deselected, not released";
    hold(kFire);
    tank().update(kStep);
    EXPECT_EQ(gun.presses, 1);
    EXPECT_TRUE(tank().fireHeld);
}

TEST_F(TankTest, HoldingWeaponUpWithOnlyTheShellWeaponComesBackToItEveryFifthOfASecond) {
    const auto weapons = countingWeapons();
    standAt(0.5f);
    hold(kWeaponUp);
    // Each change waits out 0.2 s: at 0.02 s a frame, every eleventh frame.
    run(55 * kStep);
    EXPECT_EQ(tank().weaponIndex, cTank::kShellSlot);
    EXPECT_EQ(weapons[cTank::kShellSlot]->selects, 5);
    EXPECT_EQ(weapons[cTank::kShellSlot]->deselects, 5);
    for (int slot = 1; slot < cTank::kWeaponSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(weapons[slot]->selects, 5) << "every empty weapon was asked and refused";
    }
}

TEST_F(TankTest, AChangeStepsToTheNextUsableWeaponEitherWay) {
    struct Case {
        const char* rule;
        bool up, down;
        int usable;
        int expected;
    };
    const Case cases[] = {
        {"up skips the empty machine gun", true, false, cTank::kMirvSlot, cTank::kMirvSlot},
        {"down wraps past the empty nuke", false, true, cTank::kMissileSlot, cTank::kMissileSlot},
        {"both at once change nothing", true, true, cTank::kMirvSlot, cTank::kShellSlot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Puts the tank back on its shell weapon and lets the case's single update make a change,
        // whatever the case before it did.
        tank().newRound();
        const auto weapons = countingWeapons();
        weapons[c.usable]->usable = true;
        player->held = {};
        hold(kWeaponUp, c.up);
        hold(kWeaponDown, c.down);
        tank().update(kStep);
        EXPECT_EQ(tank().weaponIndex, c.expected);
    }
}

TEST_F(TankTest, AWeaponWithNothingLeftSendsTheTankBackToItsShellWeapon) {
    struct Case {
        const char* rule;
        bool answerToPress;
        bool answerToRelease;
    };
    const Case cases[] = {
        {"the press finds it empty", false, true},
        {"the release finds it empty", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        tank().newRound();
        const auto weapons = countingWeapons();
        cCountingWeapon& nuke = *weapons[cTank::kNukeSlot];
        nuke.usable = true;
        nuke.answerToPress = c.answerToPress;
        nuke.answerToRelease = c.answerToRelease;
        // Set directly and not through a change of weapon, so the shell weapon's one select
        // further down can come only from the tank falling back to it.
        tank().weaponIndex = cTank::kNukeSlot;
        player->held = {};
        // One update with nothing held, so the press that follows is a new one.
        tank().update(kStep);
        hold(kFire);
        tank().update(kStep);
        hold(kFire, false);
        // In the first case the tank is back on its shell weapon since the press, and this release
        // reaches no weapon. In the second the release itself gets the answer false and sends it
        // back.
        tank().update(kStep);
        EXPECT_EQ(nuke.presses, 1);
        EXPECT_EQ(tank().weaponIndex, cTank::kShellSlot);
        EXPECT_EQ(weapons[cTank::kShellSlot]->selects, 1);
        EXPECT_FALSE(tank().fireHeld);
        EXPECT_EQ(weapons[cTank::kShellSlot]->presses, 0) << "nothing fires in its place";
    }
}

// Drawn through whole frames of the round.
TEST_F(WindowedTankTest, TheBodyShowsTheTanksColourAndBelowHalfHealthTheDamagePicture) {
    tank().colour = {0.2f, 0.4f, 0.9f};
    tank().placeAt(0.0f);
    frame();
    // At a height of 0.1 the body reaches 0.2 to either side of its middle, so this point lies
    // well inside the outline.
    const float insideX = tank().x + 0.1f;
    const float insideY = tank().y + 0.1f;
    const std::array<int, 3> whole = pixelAt(insideX, insideY);
    // The colour's parts scaled to 255: 0.2 gives 51, 0.4 gives 102 and 0.9 gives 229.5.
    EXPECT_NEAR(whole[0], 51, 2);
    EXPECT_NEAR(whole[1], 102, 2);
    EXPECT_NEAR(whole[2], 230, 2);

    tank().health = 40.0f;
    frame();
    const std::array<int, 3> damaged = pixelAt(insideX, insideY);
    for (int channel = 0; channel < 3; ++channel) {
        // One step of slack per channel allows for rounding. The sum below must then fall by more
        // than 10, so an unchanged picture does not pass.
        EXPECT_LE(damaged[channel], whole[channel] + 1) << "the picture darkens the colour";
    }
    EXPECT_LT(damaged[0] + damaged[1] + damaged[2], whole[0] + whole[1] + whole[2] - 10);
}

}  // namespace
