// The computer player on a real game: whom it shoots at, how it aims, when it
// fires and how it brackets its target from where its shells come down. The
// tanks stand on hand-built ground and the tests call think and shotLanded as
// the tank and the shells would.
#include "players/aiplayer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "gamefixture.h"
#include "platform/inputlayouts.h"

namespace {

// Height of the flat ground and the default y of a tank, so two tanks left at this y are level and
// neither counts as standing higher.
constexpr float kGround = 0.0f;
// Expected angles and powers are typed with at most four decimals, which is too coarse for
// EXPECT_FLOAT_EQ: -26.565 stands for minus the arc tangent of 1/2, which is -26.56505 degrees.
constexpr float kAimTolerance = 1e-3f;

// Holds a running game with flat ground and no players. A test adds its computers, sets their
// tanks by hand and calls think once for each frame it wants; except in the frame rate test, no
// time passes between the calls, so guns, cooldowns and tanks stay as the test left them.
class AIPlayerTest : public GameTest {
protected:
    // startGame has to come first, because it makes the game whose terrain and mode are then
    // replaced. The frame rate test also calls this by hand to get a fresh game in the middle of a
    // test.
    void SetUp() override {
        startGame();
        game->terrain = std::make_unique<cTerrain>(unitSliceTerrain());
        layFreshGround(*game->terrain, kGround);
        // Targets are chosen in this mode; in the menu and between-round modes think leaves the
        // target null, and every aiming test would fail at its first step.
        game->mode = GameMode::RoundPlay;
    }

    // The next player slot gets a computer player whose tank stands at (x, y).
    cAIPlayer& addComputer(float x, float y = kGround) {
        // Read before addPlayer, while the count is still the index of the slot about to be
        // filled.
        const int i = game->playerCount;
        game->addPlayer(-1, "Computer " + std::to_string(i + 1), {0.9f, 0.3f, 0.2f});
        auto* computer = dynamic_cast<cAIPlayer*>(game->players[i].get());
        // gtest's fatal assertions need a function that returns void, so this helper, which
        // returns a reference, has to use EXPECT.
        EXPECT_NE(computer, nullptr) << "controller -1 should make a computer player";
        computer->newRound();
        // The position is set after newRound, so it holds whatever the new round does to the tank.
        // The reference handed back is borrowed from game->players and dies with the game.
        computer->tank.x = x;
        computer->tank.y = y;
        return *computer;
    }

    // A wall of ground from x = left to x = left + 1, up to the given height.
    void raiseWall(float left, float height) {
        // The middle of the unit-wide slice is looked up, since x = left lies on the border
        // between two slices.
        auto& slice = game->terrain->slices[game->terrain->sliceAt(left + 0.5f)];
        slice.clear();
        slice.push_back(bedrock(height, height));
    }

    // Counts through isControlDown rather than the controls array, so it sees what the tank would
    // see. Zero means that the computer presses nothing at all.
    static int heldCount(cAIPlayer& computer) {
        int held = 0;
        for (int control = 0; control < kControlCount; ++control) {
            held += computer.isControlDown(control) ? 1 : 0;
        }
        return held;
    }

    // The gun brought exactly onto the aim, as the tank would after turning.
    static void bringGunOntoAim(cAIPlayer& computer) {
        // Needed before a shot can be expected: nothing turns the gun between two calls of think,
        // so without this the computer would go on asking for a turn.
        computer.tank.gunAngle = computer.aimAngle;
        computer.tank.gunPower = computer.aimPower;
    }
};

// Negative angles lean right. A ballistic aim is -3 degrees for each unit of distance at power 10,
// so 4 units right give -12 and 5 units left give 15. A straight shot points at the target at
// power 20: 1 right and 2 up is atan(1/2), a lean of 26.565 degrees. For 4 right and 1 up the lean
// would be atan(4), about 76 degrees, past the limit of 75, so the ballistic aim is used.
TEST_F(AIPlayerTest, AFreshTargetGetsABallisticAimUnlessItStandsHigherInPlainView) {
    struct Case {
        const char* what;
        float targetX, targetY;
        float angle, power;
        bool direct;
    };
    const Case cases[] = {
        {"4 units right on level ground", 4.0f, kGround, -12.0f, 10.0f, false},
        {"4 right and 1 higher: straight at it is past the 75 degree limit", 4.0f, 1.0f, -12.0f,
         10.0f, false},
        {"1 right and 2 higher: straight at it at full power", 1.0f, 2.0f, -26.565f, 20.0f, true},
        {"barely higher is no straight shot", 4.0f, 0.15f, -12.0f, 10.0f, false},
        {"5 units left leans the gun left", -5.0f, kGround, 15.0f, 10.0f, false},
    };
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& other = addComputer(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the target of the previous case. Otherwise think would go on with the old target
        // instead of choosing and aiming anew.
        computer.newRound();
        other.tank.x = c.targetX;
        other.tank.y = c.targetY;
        computer.think();
        ASSERT_EQ(computer.target, &other.tank);
        EXPECT_NEAR(computer.aimAngle, c.angle, kAimTolerance);
        EXPECT_FLOAT_EQ(computer.aimPower, c.power);
        EXPECT_EQ(computer.directShot, c.direct);
        EXPECT_FLOAT_EQ(computer.targetX, c.targetX);
        EXPECT_FLOAT_EQ(computer.targetY, c.targetY);
        EXPECT_EQ(heldCount(computer), 0) << "the frame that picks a target does nothing else";
    }
}

// The error is the gun's value minus the aim's. A positive angle error means too far left, so the
// right control is held; a positive power error holds the control for less power. With the aim at
// -12 and 10, a gun at -11.1 and 10.15 is inside both windows and fires, while one at -10.5 is
// turned right.
TEST_F(AIPlayerTest, TheGunTurnsAndThePowerChangesOnlyBeyondOneDegreeAndAFifthOfPower) {
    struct Case {
        const char* what;
        float angleOff, powerOff;
        bool gunLeft, gunRight, morePower, lessPower;
    };
    const Case cases[] = {
        {"on aim", 0.0f, 0.0f, false, false, false, false},
        {"just within both limits", 0.9f, 0.15f, false, false, false, false},
        {"gun too far left", 1.5f, 0.0f, false, true, false, false},
        {"gun too far right", -1.5f, 0.0f, true, false, false, false},
        {"too much power", 0.0f, 0.3f, false, false, false, true},
        {"too little power", 0.0f, -0.3f, false, false, true, false},
        {"both off at once", 2.0f, -1.0f, false, true, true, false},
    };
    cAIPlayer& computer = addComputer(0.0f);
    addComputer(4.0f);
    // This first call only picks the target and sets the aim; the calls in the loop do the
    // steering. The target stays put and no new round starts, so one aim serves all the cases.
    computer.think();
    ASSERT_FLOAT_EQ(computer.aimAngle, -12.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computer.tank.gunAngle = computer.aimAngle + c.angleOff;
        computer.tank.gunPower = computer.aimPower + c.powerOff;
        computer.think();
        EXPECT_EQ(computer.isControlDown(kGunLeft), c.gunLeft);
        EXPECT_EQ(computer.isControlDown(kGunRight), c.gunRight);
        EXPECT_EQ(computer.isControlDown(kGunUp), c.morePower);
        EXPECT_EQ(computer.isControlDown(kGunDown), c.lessPower);
        // Fire is expected exactly when no correction is, so a shot cannot leave while either the
        // angle or the power is still outside its window.
        const bool onAim = !c.gunLeft && !c.gunRight && !c.morePower && !c.lessPower;
        EXPECT_EQ(computer.isControlDown(kFire), onAim) << "fires only on aim";
        EXPECT_FALSE(computer.isControlDown(kTankLeft) || computer.isControlDown(kTankRight) ||
                     computer.isControlDown(kJumpJets) || computer.isControlDown(kWeaponUp) ||
                     computer.isControlDown(kWeaponDown))
            << "it never drives, jumps or changes weapons";
    }
}

// Three conditions hold a shot back one after another: a shell in flight, then a weapon that is
// cooling, and the gun being off its aim, which is ruled out at the start so that it cannot hide
// the other two.
TEST_F(AIPlayerTest, NoShotGoesUpWhileItsShellIsInTheAirOrTheGunIsCooling) {
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& other = addComputer(4.0f);
    computer.think();
    bringGunOntoAim(computer);
    computer.think();
    ASSERT_TRUE(computer.isControlDown(kFire)) << "on aim, ready and nothing in flight";

    // Firing is reported by hand, because holding the control in this test launches no shell. The
    // count goes to 1 and blocks Fire until shotLanded takes it back to 0.
    computer.shotFired();
    for (int frame = 0; frame < 500; ++frame) {
        computer.think();
        ASSERT_FALSE(computer.isControlDown(kFire)) << "frame " << frame;
    }
    // Striking the target keeps the aim, so the gun is still on it afterwards.
    computer.shotLanded(other.tank.x, other.tank.y, other.index);
    EXPECT_EQ(computer.shotsInFlight, 0);
    // No game time passes here, so the cooldown stays at half a second until the test clears it.
    computer.tank.currentWeapon().cooldown = 0.5f;
    computer.think();
    EXPECT_FALSE(computer.isControlDown(kFire)) << "the weapon is not ready";
    computer.tank.currentWeapon().cooldown = 0.0f;
    computer.think();
    EXPECT_TRUE(computer.isControlDown(kFire));
}

// One computer goes through all the modes without newRound, so a control or target left over from
// an earlier mode would show up in a later one.
TEST_F(AIPlayerTest, OutsidePlayNothingIsHeldAndTheShopIsLeftWithoutBuying) {
    cAIPlayer& computer = addComputer(0.0f);
    addComputer(4.0f);
    for (int mode : {GameMode::MainMenu, GameMode::PlayerSelect, GameMode::RoundStart,
                     GameMode::RoundEnd, GameMode::Score, GameMode::Winner}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        game->mode = mode;
        computer.think();
        EXPECT_EQ(heldCount(computer), 0);
        EXPECT_EQ(computer.target, nullptr) << "no target is chosen outside play";
    }
    // Moving the shop cursor up from its first item lands on "Done!".
    game->mode = GameMode::Shop;
    computer.think();
    EXPECT_TRUE(computer.isControlDown(kGunUp));
    // One held control also means that Fire is still up while the cursor is on its way to the last
    // item.
    EXPECT_EQ(heldCount(computer), 1);
}

TEST_F(AIPlayerTest, AControlThatDoesNotExistIsNeverHeld) {
    cAIPlayer& computer = addComputer(0.0f);
    // With every stored control set, a false answer can only come from the range check on the
    // index. The valid indexes run from 0 to kControlCount - 1.
    computer.controls.fill(true);
    EXPECT_FALSE(computer.isControlDown(-1));
    EXPECT_FALSE(computer.isControlDown(kControlCount));
    EXPECT_TRUE(computer.isControlDown(kControlCount - 1));
}

// Level tanks in view lose two rating points for each unit of distance, rounded to the nearest
// whole number. At 3.2 and 3.24 units that is 6.4 and 6.48, both 6, so the tie goes to the later
// player although it is further away. At 3.3 units it is 6.6, rounded to 7, and the nearer first
// player wins.
TEST_F(AIPlayerTest, TheTargetIsTheBestRatedLiveTankAndTheLaterOneOnEqualRatings) {
    struct Case {
        const char* what;
        float firstX, firstY;
        bool firstDestroyed;
        float secondX, secondY;
        bool secondDestroyed;
        int chosen;  // 1 or 2: the first or second other player; 0: none
    };
    const Case cases[] = {
        {"the nearer of two on level ground", 2.0f, kGround, false, -6.0f, kGround, false, 1},
        {"a higher tank in plain view beats a nearer one", 2.0f, kGround, false, 8.0f, 1.0f, false,
         2},
        {"equal ratings go to the later player", -3.0f, kGround, false, 3.0f, kGround, false, 2},
        {"distance is rounded to whole rating points: 6.48 counts as 6", 3.2f, kGround, false,
         -3.24f, kGround, false, 2},
        {"and 6.6 as 7", 3.2f, kGround, false, -3.3f, kGround, false, 1},
        {"a wreck is never chosen, however near", 1.0f, kGround, true, 9.0f, kGround, false, 2},
        {"only wrecks left: no target", 1.0f, kGround, true, 9.0f, kGround, true, 0},
    };
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& first = addComputer(0.0f);
    cAIPlayer& second = addComputer(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the choosing computer starts a new round. The other two just have their position
        // and wreck flag overwritten, and both flags are set in each case so that a wreck does not
        // carry over into the next.
        computer.newRound();
        first.tank.x = c.firstX;
        first.tank.y = c.firstY;
        first.tank.destroyed = c.firstDestroyed;
        second.tank.x = c.secondX;
        second.tank.y = c.secondY;
        second.tank.destroyed = c.secondDestroyed;
        computer.think();
        const cTank* expected = c.chosen == 1   ? &first.tank
                                : c.chosen == 2 ? &second.tank
                                                : nullptr;
        EXPECT_EQ(computer.target, expected);
        // With no target the aim must keep the zeros that newRound gave it, rather than be worked
        // out from some tank that was passed over.
        if (expected == nullptr) {
            EXPECT_FLOAT_EQ(computer.aimAngle, 0.0f) << "no aim for nobody";
            EXPECT_FLOAT_EQ(computer.aimPower, 0.0f);
            EXPECT_FALSE(computer.directShot);
        }
    }
}

// A search that finds nobody leaves no waiting time or other state behind: the very next call of
// think sees the tank that has become a valid target.
TEST_F(AIPlayerTest, WithNobodyToShootAtItLooksAgainInTheNextFrame) {
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& other = addComputer(4.0f);
    other.tank.destroyed = true;
    computer.think();
    EXPECT_EQ(computer.target, nullptr);
    other.tank.destroyed = false;
    computer.think();
    EXPECT_EQ(computer.target, &other.tank);
}

// At two points a unit the near tank loses 8 and the far one 16. The wall therefore has to cost
// the near tank at least 8 points to turn the choice round, as equal ratings already go to the
// later player.
TEST_F(AIPlayerTest, GroundInTheWayMakesANearTankRateBelowAFarOneInView) {
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& behindWall = addComputer(4.0f);
    cAIPlayer& inView = addComputer(-8.0f);
    computer.think();
    ASSERT_EQ(computer.target, &behindWall.tank) << "with nothing in the way the nearer one wins";

    raiseWall(2.0f, 5.0f);
    // A chosen target is kept from frame to frame, so the wall can affect the choice only after
    // the target has been forgotten.
    computer.newRound();
    computer.think();
    EXPECT_EQ(computer.target, &inView.tank);
}

TEST_F(AIPlayerTest, LinesOfSightFromTheFieldsEdgesStayOnTheGround) {
    // The muzzle of a gun leaning out over a wall lies past the last slice.
    struct Case {
        float ownX, gunAngle, otherX;
    };
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& other = addComputer(0.0f);
    // The two cases mirror each other: at x = 10 a gun at -75 leans out to the right, at x = -10
    // one at 75 leans out to the left. The line of sight then starts outside the field and crosses
    // its whole width.
    for (const Case& c : {Case{10.0f, -75.0f, -10.0f}, Case{-10.0f, 75.0f, 10.0f}}) {
        SCOPED_TRACE("from x = " + std::to_string(c.ownX));
        computer.newRound();
        computer.tank.x = c.ownX;
        computer.tank.gunAngle = c.gunAngle;
        other.tank.x = c.otherX;
        computer.think();
        EXPECT_EQ(computer.target, &other.tank);
        // The aim is worked out from the tank's own x, not from the muzzle. From 10 to -10 the
        // distance is -20, which gives 60 degrees.
        EXPECT_FLOAT_EQ(computer.aimAngle, -3.0f * (c.otherX - c.ownX));
    }
}

// The aim that struck a tank is good for that tank, so the computer changes its target instead of
// its aim.
TEST_F(AIPlayerTest, AShellThatStrikesAnotherLiveTankMakesItTheTargetAndKeepsTheAim) {
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& aimedAt = addComputer(3.0f);
    cAIPlayer& struck = addComputer(-9.0f);
    computer.think();
    ASSERT_EQ(computer.target, &aimedAt.tank);
    // Moved only after the choice: at -9 it was the worse target. The new place also shows that
    // the remembered target position is read when the shell lands, not when the round began.
    struck.tank.x = -5.0f;
    struck.tank.y = 0.5f;
    const float angle = computer.aimAngle;
    const float power = computer.aimPower;

    computer.shotFired();
    computer.shotLanded(-5.0f, 0.6f, struck.index);
    EXPECT_EQ(computer.target, &struck.tank);
    EXPECT_FLOAT_EQ(computer.targetX, -5.0f);
    // The tank stands at 0.5 and the shell came down at 0.6. The two heights differ on purpose, so
    // that mixing up the target's position and the landing point is noticed.
    EXPECT_FLOAT_EQ(computer.targetY, 0.5f);
    EXPECT_FLOAT_EQ(computer.aimAngle, angle);
    EXPECT_FLOAT_EQ(computer.aimPower, power);
    EXPECT_FLOAT_EQ(computer.lastLandX, -5.0f);
    EXPECT_FLOAT_EQ(computer.lastLandY, 0.6f);
    EXPECT_EQ(computer.shotsInFlight, 0);

    // Striking the target again changes nothing but the landing point.
    computer.shotLanded(-5.1f, 0.7f, struck.index);
    EXPECT_EQ(computer.target, &struck.tank);
    EXPECT_FLOAT_EQ(computer.aimAngle, angle);
    EXPECT_FLOAT_EQ(computer.aimPower, power);
    EXPECT_FLOAT_EQ(computer.lastLandX, -5.1f);
}

TEST_F(AIPlayerTest, AfterAHitTheNextNearMissIsCorrectedAsAFirstMiss) {
    // A hit keeps the aim; whatever the earlier shells left to weigh (a
    // correction to check, a late shell to ignore) belongs to the old aim.
    // With it kept, the next shell that lands a little short would be taken
    // for a correction gone the wrong way, or not heeded at all.
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& aimedAt = addComputer(4.0f);
    struct Case {
        const char* what;
        bool correctedBefore;
        bool lateShellBefore;
    };
    const Case cases[] = {
        {"after a corrected miss", true, false},
        {"after a target given up with a shell in the air", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computer.newRound();
        aimedAt.tank.x = 4.0f;
        computer.think();
        ASSERT_EQ(computer.target, &aimedAt.tank);
        if (c.correctedBefore) {
            computer.shotFired();
            // One unit short of the target at 4, with no target hit: an ordinary miss, which
            // corrects the aim and leaves corrected set for the next landing to be judged against.
            computer.shotLanded(3.0f, kGround, -1);
        }
        if (c.lateShellBefore) {
            computer.shotFired();
            aimedAt.tank.x = 6.5f;  // gone more than 2 units: given up
            // The first call drops the target and marks the shell in the air to be ignored; the
            // second chooses the same tank again at its new place. Both are needed, because a
            // frame that gives up a target does not pick another.
            computer.think();
            computer.think();
            ASSERT_EQ(computer.target, &aimedAt.tank);
        }
        ASSERT_EQ(computer.corrected, c.correctedBefore);
        ASSERT_EQ(computer.ignoreNextLanding, c.lateShellBefore);
        // In the late shell case the shell fired earlier is still in the air and is the one that
        // strikes, so a second one must not be counted.
        if (!c.lateShellBefore) {
            computer.shotFired();
        }
        // The shell strikes the left side of the tank it was aimed at.
        computer.shotLanded(aimedAt.tank.x - 0.2f, 0.1f, aimedAt.index);
        EXPECT_EQ(computer.target, &aimedAt.tank);
        // If corrected stayed set, the next landing would be weighed against this one. In the
        // first case that is 3.5 after 3.8 with the target at 4: further out on the same side, so
        // the lean would be halved.
        EXPECT_FALSE(computer.corrected);
        EXPECT_FALSE(computer.ignoreNextLanding);
        const float angle = computer.aimAngle;
        const float power = computer.aimPower;

        // The next comes down half a unit short of the target.
        computer.shotFired();
        computer.shotLanded(aimedAt.tank.x - 0.5f, kGround, -1);
        EXPECT_TRUE(computer.corrected) << "corrected, not halved and not ignored";
        EXPECT_GT(computer.aimPower, power) << "a shell that fell short asks for more power";
        // The limits of one unit of power and one degree tell a small first correction from the
        // wrong-way step, which adds 2 to the power and halves a lean of more than 12 degrees.
        EXPECT_LT(computer.aimPower, power + 1.0f);
        EXPECT_LT(computer.aimAngle, angle) << "and leans the gun further towards the target";
        EXPECT_GT(computer.aimAngle, angle - 1.0f);
    }
}

// Keeping the aim, as after a hit on any other live tank, would mean shooting itself again. The
// target is dropped at the landing and the next think chooses afresh.
TEST_F(AIPlayerTest, AShellThatStrikesItsOwnTankMakesItChooseAnew) {
    cAIPlayer& computer = addComputer(0.0f);
    addComputer(4.0f);
    computer.think();
    computer.shotFired();
    computer.shotLanded(0.0f, 0.1f, computer.index);
    EXPECT_EQ(computer.target, nullptr);
    EXPECT_FLOAT_EQ(computer.lastLandX, 0.0f);
    computer.think();
    EXPECT_NE(computer.target, nullptr);
}

TEST_F(AIPlayerTest, AShellThatDestroysTheTankItStrikesCountsAsAMiss) {
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& aimedAt = addComputer(4.0f);
    cAIPlayer& struck = addComputer(-5.0f);
    computer.think();
    ASSERT_EQ(computer.target, &aimedAt.tank);
    // The wreck flag is already up when the landing is reported. The computer must look at it
    // before it takes the struck tank as its target, or it would aim at a wreck.
    struck.tank.destroyed = true;
    computer.shotFired();
    computer.shotLanded(-5.0f, 0.0f, struck.index);
    EXPECT_EQ(computer.target, &aimedAt.tank);
    EXPECT_TRUE(computer.corrected) << "the aim was corrected from the landing";
}

// The expected figures fit a lean changed by 4 * miss * sin(lean) and a power changed by 1.2 *
// miss * (1 - sin(new lean)). Two units short at 12 degrees: 8 * 0.2079 = 1.6633 gives 13.6633,
// and 2.4 * 0.7638 = 1.8331 gives 11.8331. A gun straight up has a sine of 0, so its angle stays
// and the power takes the full 2.4. Eight units past would leave 0.4, held at 1; ten units short
// would give 22, held at 20.
TEST_F(AIPlayerTest, AMissMovesTheAimTowardsTheTarget) {
    struct Case {
        const char* what;
        float targetX;
        float angleBefore;
        float landX;
        float angle, power;
    };
    const Case cases[] = {
        {"short of a target to the right: more power, gun leans further right", 4.0f, -12.0f, 2.0f,
         -13.6633f, 11.8331f},
        {"past a target to the right: less power, gun more upright", 4.0f, -12.0f, 6.0f, -10.3367f,
         8.0306f},
        {"short of a target to the left: more power, gun leans further left", -4.0f, 12.0f, -2.0f,
         13.6633f, 11.8331f},
        {"past a target to the left: less power", -4.0f, 12.0f, -6.0f, 10.3367f, 8.0306f},
        {"a gun straight up changes only its power", 4.0f, 0.0f, 6.0f, 0.0f, 7.6f},
        {"the power stays above the gun's least", 2.0f, 0.0f, 10.0f, 0.0f, 1.0f},
        {"and below its most", 4.0f, 0.0f, -6.0f, 0.0f, 20.0f},
    };
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& other = addComputer(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computer.newRound();
        other.tank.x = c.targetX;
        computer.think();
        ASSERT_EQ(computer.target, &other.tank);
        // Overrides the angle that think chose, so that a gun straight up can be tried as well.
        // The power keeps the ballistic 10 that every expected power starts from.
        computer.aimAngle = c.angleBefore;
        computer.shotFired();
        computer.shotLanded(c.landX, kGround, -1);
        EXPECT_NEAR(computer.aimAngle, c.angle, kAimTolerance);
        EXPECT_NEAR(computer.aimPower, c.power, kAimTolerance);
        EXPECT_TRUE(computer.corrected);
        EXPECT_FLOAT_EQ(computer.lastLandX, c.landX);
    }
}

// The landing is compared with the one before. With the target at 4, shells at 3 and then 2 miss
// by 1 and then 2 on the same side, so the correction made things worse. Shells at 3 and 5 miss on
// opposite sides, which brackets the target and is corrected in the normal way.
TEST_F(AIPlayerTest, ASecondMissFurtherOutOnTheSameSideHalvesTheLeanAndAddsPower) {
    struct Case {
        const char* what;
        float firstLand, secondLand;
        bool wrongWay;
    };
    const Case cases[] = {
        {"short, then shorter", 3.0f, 2.0f, true},
        {"past, then further past", 5.0f, 6.0f, true},
        {"short, then less short", 2.0f, 3.0f, false},
        {"short, then past", 3.0f, 5.0f, false},
    };
    cAIPlayer& computer = addComputer(0.0f);
    addComputer(4.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computer.newRound();
        computer.think();
        computer.shotFired();
        computer.shotLanded(c.firstLand, kGround, -1);
        ASSERT_TRUE(computer.corrected);
        // Taken after the first correction, because the wrong-way step halves the corrected lean,
        // not the one the target was first given.
        const float angle = computer.aimAngle;
        const float power = computer.aimPower;
        computer.shotFired();
        computer.shotLanded(c.secondLand, kGround, -1);
        if (c.wrongWay) {
            EXPECT_FLOAT_EQ(computer.aimAngle, angle / 2.0f);
            EXPECT_FLOAT_EQ(computer.aimPower, power + 2.0f);
            // Clearing the flag keeps one bad correction from halving the lean at every later
            // miss: the next landing starts a new comparison.
            EXPECT_FALSE(computer.corrected) << "the next miss is corrected normally";
        } else {
            EXPECT_NE(computer.aimAngle, angle / 2.0f);
            EXPECT_TRUE(computer.corrected);
        }
        EXPECT_FLOAT_EQ(computer.lastLandX, c.secondLand);
    }
}

TEST_F(AIPlayerTest, TheWrongWayPowerStepStopsAtTheGunsMost) {
    cAIPlayer& computer = addComputer(0.0f);
    addComputer(4.0f);
    computer.think();
    // No shot was reported before this landing or the next. The aim is still corrected, and the
    // count of shells stays at 0 instead of going below it.
    computer.shotLanded(3.0f, kGround, -1);
    // Put within 2 of the limit, so that the wrong-way step would reach 21 and has to be cut to
    // 20.
    computer.aimPower = 19.0f;
    computer.shotLanded(2.0f, kGround, -1);
    EXPECT_FLOAT_EQ(computer.aimPower, 20.0f);
}

// A miss with a straight shot is not corrected from the landing point. The aim starts over with
// the ballistic rule, -3 degrees for the one unit to the right and power 10, and corrected stays
// false so that the next miss counts as a first one.
TEST_F(AIPlayerTest, AMissedStraightShotBecomesABallisticAim) {
    cAIPlayer& computer = addComputer(0.0f);
    addComputer(1.0f, 2.0f);
    computer.think();
    ASSERT_TRUE(computer.directShot);
    computer.shotFired();
    computer.shotLanded(0.5f, 1.0f, -1);
    EXPECT_FALSE(computer.directShot);
    EXPECT_FLOAT_EQ(computer.aimAngle, -3.0f);
    EXPECT_FLOAT_EQ(computer.aimPower, 10.0f);
    EXPECT_FALSE(computer.corrected);
    EXPECT_FLOAT_EQ(computer.lastLandX, 0.5f);
    EXPECT_FLOAT_EQ(computer.lastLandY, 1.0f);
}

// A straight shot depends on the exact direction, so it tolerates far less movement than the 2
// units at which a target is given up. A drift of 0.1 still gets the shot; at 0.3 the frame is
// spent on a new aim from the tank's present position, and Fire stays up.
TEST_F(AIPlayerTest, AStraightShotTargetThatDriftsIsAimedAtAfreshInsteadOfFiredAt) {
    struct Case {
        float drift;
        bool aimedAfresh;
    };
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& other = addComputer(0.0f, 2.0f);
    for (const Case& c : {Case{0.1f, false}, Case{0.3f, true}}) {
        SCOPED_TRACE("drifted " + std::to_string(c.drift));
        computer.newRound();
        other.tank.x = 1.0f;
        computer.think();
        ASSERT_TRUE(computer.directShot);
        bringGunOntoAim(computer);
        other.tank.x += c.drift;
        computer.think();
        EXPECT_EQ(computer.isControlDown(kFire), !c.aimedAfresh);
        EXPECT_FLOAT_EQ(computer.targetX, c.aimedAfresh ? other.tank.x : 1.0f);
    }
}

// The two players here have the indexes 0 and 1, so none of these numbers names one of them. The
// index must be checked before it is used to look up a player, and with no target there is no aim
// to correct.
TEST_F(AIPlayerTest, ALandingWithNoTargetOnlyRemembersWhereItCameDown) {
    cAIPlayer& computer = addComputer(0.0f);
    addComputer(4.0f);
    for (int hitPlayer : {-1, 7, 99, -5}) {
        SCOPED_TRACE("hit player " + std::to_string(hitPlayer));
        computer.newRound();
        computer.shotLanded(3.0f, -1.0f, hitPlayer);
        EXPECT_EQ(computer.target, nullptr);
        EXPECT_FLOAT_EQ(computer.aimAngle, 0.0f);
        EXPECT_FLOAT_EQ(computer.aimPower, 0.0f);
        EXPECT_FALSE(computer.corrected);
        EXPECT_FLOAT_EQ(computer.lastLandX, 3.0f);
        EXPECT_FLOAT_EQ(computer.lastLandY, -1.0f);
        EXPECT_EQ(computer.shotsInFlight, 0) << "a landing with none counted leaves none";
    }
}

// A shell launched at the old position would mislead the aim at the new one. Giving up the target
// with a shell in flight sets ignoreNextLanding, and the next landing clears it, lowers the count
// and stores the landing point without touching the aim.
TEST_F(AIPlayerTest, ATargetGivenUpWithAShellInTheAirLetsThatShellTeachNothing) {
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& other = addComputer(1.0f, 2.0f);
    computer.think();
    ASSERT_TRUE(computer.directShot);
    bringGunOntoAim(computer);
    computer.shotFired();
    other.tank.x = 3.5f;  // moved 2.5 units
    computer.think();
    EXPECT_EQ(computer.target, nullptr);
    EXPECT_TRUE(computer.ignoreNextLanding);
    EXPECT_FALSE(computer.directShot);
    EXPECT_FALSE(computer.corrected);
    EXPECT_EQ(heldCount(computer), 0);

    // The tank it gave up is still the best choice; it is aimed at straight
    // on again, but the old shell is still in the air.
    computer.think();
    // The tank is now 3.5 right and 2 up, a lean of about 60 degrees, which is still within the
    // limit for a straight shot. Had the late shell been heeded, it would have turned this into a
    // ballistic aim.
    ASSERT_EQ(computer.target, &other.tank);
    ASSERT_TRUE(computer.directShot);
    EXPECT_FALSE(computer.isControlDown(kFire));
    const float angle = computer.aimAngle;
    const float power = computer.aimPower;
    computer.shotLanded(0.5f, 1.0f, -1);
    EXPECT_FALSE(computer.ignoreNextLanding);
    EXPECT_TRUE(computer.directShot) << "the late shell says nothing about the straight shot";
    EXPECT_FLOAT_EQ(computer.aimAngle, angle);
    EXPECT_FLOAT_EQ(computer.aimPower, power);
    EXPECT_FLOAT_EQ(computer.lastLandX, 0.5f);
    EXPECT_EQ(computer.shotsInFlight, 0);
}

// Movement is measured from the position remembered when the target was aimed at, and the limit
// itself is still allowed: from -4 to -2 keeps the target, to -1.95 gives it up.
TEST_F(AIPlayerTest, ATargetIsGivenUpWhenDestroyedOrMovedMoreThanTwoUnits) {
    struct Case {
        const char* what;
        float moveBy;
        bool destroy;
        bool givenUp;
    };
    const Case cases[] = {
        {"moved exactly 2 units", 2.0f, false, false},
        {"moved a little more than 2", 2.05f, false, true},
        {"destroyed where it stood", 0.0f, true, true},
    };
    cAIPlayer& computer = addComputer(0.0f);
    cAIPlayer& other = addComputer(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computer.newRound();
        other.tank.x = -4.0f;
        // Resetting the computer does not repair the other tank, so its wreck flag has to be put
        // back by hand for each case.
        other.tank.destroyed = false;
        computer.think();
        ASSERT_EQ(computer.target, &other.tank);
        // Sets corrected without a shot being counted, so the shell count is 0 when the target is
        // given up and there is no landing to ignore.
        computer.shotLanded(-3.0f, kGround, -1);
        ASSERT_TRUE(computer.corrected);
        other.tank.x += c.moveBy;
        other.tank.destroyed = c.destroy;
        computer.think();
        EXPECT_EQ(computer.target == nullptr, c.givenUp);
        EXPECT_EQ(computer.corrected, !c.givenUp);
        EXPECT_FALSE(computer.ignoreNextLanding) << "no shell was in the air";
    }
}

TEST_F(AIPlayerTest, ANewRoundForgetsTheTargetTheAimAndTheShellsInTheAir) {
    cAIPlayer& computer = addComputer(0.0f);
    addComputer(4.0f);
    computer.think();
    computer.shotFired();
    // Builds up everything a round can leave behind: a corrected aim from this miss, a second
    // shell still in the air and a landing marked to be ignored. Any of these would spoil the
    // first shots of the next round.
    computer.shotLanded(3.0f, kGround, -1);
    computer.shotFired();
    computer.ignoreNextLanding = true;
    computer.newRound();
    EXPECT_EQ(computer.target, nullptr);
    EXPECT_FLOAT_EQ(computer.aimAngle, 0.0f);
    EXPECT_FLOAT_EQ(computer.aimPower, 0.0f);
    EXPECT_EQ(computer.shotsInFlight, 0);
    EXPECT_FALSE(computer.corrected);
    EXPECT_FALSE(computer.ignoreNextLanding);
}

}  // namespace

// A gun that moves more in one frame than the aiming window is wide would
// step over it and could swing about its aim for ever; at any usual frame
// rate the computer brings the gun to rest on its aim and fires.
TEST_F(AIPlayerTest, AtAnyUsualFrameRateTheGunComesToRestOnItsAimAndFires) {
    struct Case {
        const char* what;
        double frameTime;
        float targetX;
    };
    const Case cases[] = {
        {"60 frames a second, far right", 1.0 / 60.0, 9.0f},
        {"30 frames a second, far right", 1.0 / 30.0, 9.0f},
        {"20 frames a second, far right", 1.0 / 20.0, 9.0f},
        {"20 frames a second, far left", 1.0 / 20.0, -9.0f},
        {"15 frames a second, near left", 1.0 / 15.0, -3.0f},
        {"10 frames a second, far left", 1.0 / 10.0, -9.0f},
    };
    constexpr double kMostSeconds = 20.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stopGame();  // a fresh game for each case, shells of the last one and all
        // gtest has already called this once for the whole test; calling it again after stopGame
        // builds the new game. The computers are added after it, since references into the old
        // game are no longer valid.
        SetUp();
        cAIPlayer& computer = addComputer(0.0f);
        addComputer(c.targetX);
        // The limit is game time, not a number of frames: 20 seconds are about 1200 frames at 60 a
        // second but 200 at 10, so slow frame rates get no extra time to settle.
        const int mostFrames = static_cast<int>(kMostSeconds / c.frameTime);
        // Nothing here calls think or shotFired, so the shot has to come out of the game's own
        // frames. On failure the message shows gun and aim side by side, which tells whether the
        // angle or the power did not settle.
        EXPECT_TRUE(runUntil([&] { return computer.shotsInFlight > 0; }, mostFrames,
                             "the computer to fire", c.frameTime))
            << "gun " << computer.tank.gunAngle << " for " << computer.aimAngle << ", power "
            << computer.tank.gunPower << " for " << computer.aimPower;
    }
}
