// Human players whose joystick is not plugged in: nobody can press for them,
// so the shop counts them as done, and the score and winner screens move on
// by themselves as in a game of computers alone when no human player's
// controller is there. A pad that comes back takes part from the next screen on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "menus/scoremenu.h"
#include "menus/shopmenu.h"
#include "menus/winnermenu.h"
#include "platform/keycodes.h"
#include "players/player.h"
#include "support/boundedwait.h"

namespace {

constexpr int kComputer = -1;
constexpr int kKeyboard1 = 0;
constexpr int kKeyboard2 = 1;
constexpr int kJoystick1 = 2;
constexpr int kJoystick2 = 3;
constexpr int kFireButton = 0;  // every joystick layout's default
constexpr int kPads = 2;

// Quarter seconds add up to the waits without rounding: a computer-only
// screen moves on after 16 of them.
constexpr double kQuarter = 0.25;
constexpr int kComputerWaitFrames = 16;
constexpr int kLongerThanAnyWait = 24;

class AbsentControllerTest : public GameTest {
protected:
    explicit AbsentControllerTest(eScreenMode screenMode = eScreenMode::Headless)
        : GameTest(screenMode) {}
    // Pads 0 .. padsPlugged - 1 are plugged in when the game starts; they
    // become joysticks 1, 2 in that order.
    void startWith(const std::vector<int>& controllers, int padsPlugged) {
        script = cDeviceScript{};
        script.joysticksPresent = padsPlugged;
        for (int pad = 0; pad < kPads; ++pad) {
            script.identities[pad] = "pad " + std::to_string(pad);
        }
        startGame();
        for (size_t i = 0; i < controllers.size(); ++i) {
            game->addPlayer(controllers[i], "Player " + std::to_string(i + 1), {0.3f, 0.6f, 0.9f});
        }
    }
    // The screen sees the change at the end of a frame, the game at the next.
    void pullOut(int pad) {
        script.pullOut(pad);
        frame(0.0);
        frame(0.0);
    }
    void plugIn(int pad) {
        script.plugIn(pad, "pad " + std::to_string(pad));
        frame(0.0);
        frame(0.0);
    }
    // Fire of both keyboards and of every pad, plugged in or not.
    void holdEveryFire(bool held) {
        script.keys[kKeySpace] = held;
        script.keys[kKeyKeypad0] = held;
        for (int pad = 0; pad < kPads; ++pad) {
            script.joysticks[pad].buttons[kFireButton] = held ? 1 : 0;
        }
    }
    void show(int mode, int round, int roundCount) {
        game->round = round;
        game->roundCount = roundCount;
        game->mode = mode;
        if (mode == GameMode::Score) {
            game->menu = std::make_unique<cScoreMenu>(game.get());
        } else {
            game->menu = std::make_unique<cWinnerMenu>(game.get());
        }
    }
    // Quarter-second frames for as long as the mode stays; how many it stayed.
    int framesInMode(int limit) {
        const int shown = game->mode;
        for (int i = 0; i < limit; ++i) {
            frame(kQuarter);
            if (game->mode != shown) {
                return i;
            }
        }
        return limit;
    }
    cShopMenu* shop() const { return dynamic_cast<cShopMenu*>(game->menu.get()); }
    std::vector<bool> doneInShop() const {
        return std::vector<bool>(shop()->done.begin(), shop()->done.begin() + game->playerCount);
    }

    // A result screen left alone for longer than any wait: with someone at the
    // controls it is still there, and moves on when everybody presses Fire.
    void expectResultScreenMovesOn(bool waitsForFire, int next) {
        holdEveryFire(false);
        const int shownFor = framesInMode(kLongerThanAnyWait);
        if (waitsForFire) {
            EXPECT_EQ(shownFor, kLongerThanAnyWait) << "someone could press, so it waits";
            holdEveryFire(true);
            EXPECT_LE(framesInMode(3), 2);
            holdEveryFire(false);
        } else {
            EXPECT_EQ(shownFor, kComputerWaitFrames) << "as for computers alone";
        }
        EXPECT_EQ(game->mode, next);
    }
};

using WindowedAbsentControllerTest = Windowed<AbsentControllerTest>;

TEST_F(AbsentControllerTest, NoScreenBetweenRoundsWaitsForAPlayerWhosePadIsNotThere) {
    struct Case {
        const char* rule;
        std::vector<int> controllers;
        int padsPlugged;
        int padPulledBeforeTheScore;  // or -1
        bool waitsForFire;
        std::vector<bool> absentInShop;
    };
    const Case cases[] = {
        {"a third human on a machine with only the keyboards",
         {kKeyboard1, kKeyboard2, kJoystick1},
         0,
         -1,
         true,
         {false, false, true}},
        {"a pad pulled out between rounds", {kJoystick1, kComputer}, 1, 0, false, {true, false}},
        {"every human on a pad that is not there",
         {kJoystick1, kJoystick2},
         0,
         -1,
         false,
         {true, true}},
        {"a plugged-in pad is waited for", {kJoystick1, kComputer}, 1, -1, true, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        stopGame();
        startWith(c.controllers, c.padsPlugged);
        if (c.padPulledBeforeTheScore >= 0) {
            pullOut(c.padPulledBeforeTheScore);
        }

        show(GameMode::Score, 1, 2);
        expectResultScreenMovesOn(c.waitsForFire, GameMode::Shop);
        ASSERT_NE(shop(), nullptr);

        // Those who can press go to "Done!" and press Fire; the others are
        // done from the first frame on.
        frame(kQuarter);
        const bool everyoneAbsent =
            std::find(c.absentInShop.begin(), c.absentInShop.end(), false) == c.absentInShop.end();
        EXPECT_EQ(game->mode, everyoneAbsent ? GameMode::RoundStart : GameMode::Shop);
        if (game->mode == GameMode::Shop) {
            EXPECT_EQ(doneInShop(), c.absentInShop);
            shop()->cursor.fill(cShopMenu::kDoneItem);
            holdEveryFire(true);
            EXPECT_LE(framesInMode(kLongerThanAnyWait), 4);
            holdEveryFire(false);
        }
        ASSERT_EQ(game->mode, GameMode::RoundStart);

        // A frame of the next round, where every tank's player thinks again,
        // and the last round is over.
        frame(kQuarter);
        game->endRound();
        show(GameMode::Score, 2, 2);
        expectResultScreenMovesOn(c.waitsForFire, GameMode::Winner);
        expectResultScreenMovesOn(c.waitsForFire, GameMode::MainMenu);
        EXPECT_EQ(game->playerCount, 0);
    }
}

TEST_F(WindowedAbsentControllerTest, APadPulledOutInTheShopLeavesItsPlayerDoneAndOffTheScreen) {
    startWith({kJoystick1, kKeyboard1}, 1);
    game->round = 1;
    game->roundCount = 5;
    game->mode = GameMode::Shop;
    game->menu = std::make_unique<cShopMenu>(game.get());
    // Frames of no time keep the background still; player 0's column runs
    // down the left edge, below the marker on the first item.
    frame(0.0);
    const auto column = pixelAt(-8.75f, -4.6f);
    EXPECT_EQ(doneInShop(), (std::vector<bool>{false, false}));

    pullOut(0);
    EXPECT_EQ(doneInShop(), (std::vector<bool>{true, false}));
    EXPECT_NE(pixelAt(-8.75f, -4.6f), column) << "the column is gone";

    plugIn(0);
    EXPECT_TRUE(shop()->done[0]) << "back within the same shop, it stays done";
    shop()->cursor[1] = cShopMenu::kDoneItem;
    // Fire goes down at every second frame, so that each is a new press.
    bool fireDown = false;
    const auto frameWithFire = [&] {
        script.keys[kKeySpace] = fireDown;
        fireDown = !fireDown;
        frame(kQuarter);
    };
    EXPECT_TRUE(stepUntil([&] { return game->mode != GameMode::Shop; }, frameWithFire,
                          kLongerThanAnyWait, "the keyboard player's Done!"));
    EXPECT_EQ(game->mode, GameMode::RoundStart) << "only the keyboard player had to finish";
}

TEST_F(AbsentControllerTest, APadPulledOutOnAResultScreenLetsItMoveOnAsForComputers) {
    struct Case {
        const char* rule;
        int mode;
        int framesBeforePull;
        int framesShown;  // in all, from the screen's first frame
    };
    const Case cases[] = {
        {"score screen, pulled within the first second", GameMode::Score, 4, kComputerWaitFrames},
        // The pull reaches the game a frame after the one it came in.
        {"score screen, pulled while it waits for Fire", GameMode::Score, 20, 21},
        {"winner screen, pulled within the first second", GameMode::Winner, 4, kComputerWaitFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        stopGame();
        startWith({kJoystick1, kComputer}, 1);
        show(c.mode, 1, 5);
        ASSERT_EQ(framesInMode(c.framesBeforePull), c.framesBeforePull);
        script.pullOut(0);
        const int framesAfterPull = framesInMode(kLongerThanAnyWait);
        EXPECT_EQ(c.framesBeforePull + framesAfterPull, c.framesShown);
        EXPECT_NE(game->mode, c.mode);
    }
}

TEST_F(AbsentControllerTest, APadPluggedInAgainTakesPartFromTheNextScreenOn) {
    startWith({kJoystick1, kComputer}, 1);
    pullOut(0);
    show(GameMode::Score, 1, 5);
    frame(kQuarter);
    plugIn(0);  // too late for this screen: it goes on by itself
    EXPECT_EQ(framesInMode(kLongerThanAnyWait), kComputerWaitFrames - 1);
    ASSERT_NE(shop(), nullptr);

    frame(kQuarter);
    EXPECT_FALSE(shop()->done[0]) << "its player shops again";
    for (int i = 0; i < kLongerThanAnyWait; ++i) {
        frame(kQuarter);
    }
    EXPECT_EQ(game->mode, GameMode::Shop) << "and the shop waits for its Done!";
}

}  // namespace
