// The player selection: rows switched on by '+' or by Fire, controllers that
// no two human rows share, and "Start!" handing the rows to the game.
#include "menus/playermenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/random.h"
#include "core/gamemode.h"
#include "gamefixture.h"
#include "platform/keycodes.h"
#include "players/aiplayer.h"
#include "players/humanplayer.h"

namespace {

// Controllers are numbered from 0, keyboards first and then joysticks, so Joystick n has number n
// + 1. Several tests write the number directly: 3 is Joystick2 and 4 is Joystick3.
constexpr int kKeyboard1 = 0;
constexpr int kKeyboard2 = 1;
constexpr int kJoystick1 = 2;
constexpr int kJoystick8 = 9;
constexpr int kKeyboard1Fire = kKeySpace;
constexpr int kKeyboard2Fire = kKeyKeypad0;

// Where the widgets of a row stand: the pictures at x = -8.5 and -7.8, the
// right arrow of the type box at 3.1 .. 3.6, the arrows of the controller box
// at 4.3 .. 4.8 and 8.0 .. 8.5.
constexpr float kAddX = -8.5f;
constexpr float kRemoveX = -7.8f;
constexpr float kTypeRightX = 3.35f;
constexpr float kControllerLeftX = 4.55f;
constexpr float kControllerRightX = 8.25f;
constexpr float kRoundsLeftX = 0.65f;
constexpr float kRoundsRightX = 3.35f;
constexpr float kRoundsY = -4.0f;

// Rows run downwards from 3.5 in steps of 0.8. Row 7, the last one the tests use, stands at 3.5 -
// 5.6 = -2.1, still above the rounds box at -4.
float rowY(int row) {
    return 3.5f - 0.8f * static_cast<float>(row);
}

class PlayerMenuTest : public GameTest {
protected:
    // The mode is a parameter because the tests that read pixels run through
    // WindowedPlayerMenuTest, while the others look only at the game's state and need no window.
    explicit PlayerMenuTest(eScreenMode screenMode = eScreenMode::Headless)
        : GameTest(screenMode) {}
    // From the main menu's "Start Game".
    void enterPlayerSelection(const std::string& options = "") {
        startGame(options);
        clickAt(0.0f, -4.0f);
        ASSERT_NE(menu(), nullptr);
    }
    // Gives null as soon as another menu is open, and row() dereferences the result unchecked.
    // Tests that have clicked "Start!" successfully therefore look at game->players and not at the
    // rows.
    cPlayerMenu* menu() const { return dynamic_cast<cPlayerMenu*>(game->menu.get()); }
    PlayerRow& row(int i) const { return *menu()->rows.at(i); }

    // These helpers click on the screen instead of calling the menu, so a disabled button is
    // tested along with the rest. The player selection must be open and the row's widget enabled
    // for a click to count.
    void addRow(int i) { clickAt(kAddX, rowY(i)); }
    void removeRow(int i) { clickAt(kRemoveX, rowY(i)); }
    void switchType(int i) { clickAt(kTypeRightX, rowY(i)); }
    void clickStart() { clickAt(0.0f, -5.0f); }

    // How bright the text of a row's controller box is: the highest of its
    // pixels' darkest channels, so that the orange bar behind it counts for
    // little. The arrows at either side are left out.
    int controllerTextBrightness(int i) const {
        // The screen is 20 units wide, so this is the width of one pixel in those units, and the
        // loops visit about every pixel of the area. At a width of 1000 pixels the step would be
        // 0.02.
        const float pixel = 20.0f / static_cast<float>(game->screen.width);
        int brightest = 0;
        for (float y = rowY(i) - 0.2f; y < rowY(i) + 0.2f; y += pixel) {
            for (float x = kControllerLeftX + 0.45f; x < kControllerRightX - 0.45f; x += pixel) {
                const auto rgb = pixelAt(x, y);
                // White text (255, 255, 255) counts as 255 and mid grey as 128, but a strong
                // orange such as (255, 128, 0) counts as 0 because its blue is missing. The
                // maximum then picks the brightest stroke of the text.
                brightest = std::max(brightest, std::min({rgb[0], rgb[1], rgb[2]}));
            }
        }
        return brightest;
    }

    // The key goes down, one frame brings it to the screen and one to the menu.
    void pressFire(int key) {
        // Nothing lets go of the key afterwards, so it stays down for the frames that follow. The
        // test of a held Fire key relies on this.
        script.keys.at(key) = true;
        frame();
        frame();
    }
};

using WindowedPlayerMenuTest = Windowed<PlayerMenuTest>;

// Writes the rows' fields directly and calls resolveController, because clicks could not easily
// reach each starting position. The function leaves its answer in the row's own controller box.
TEST_F(PlayerMenuTest, ANewControllerIsTheNextOneNoOtherActiveHumanHolds) {
    enterPlayerSelection();
    // A row other than the one under test, with the controller its box shows. It is an active
    // human unless the case says otherwise, so most cases need only two numbers.
    struct Holder {
        int row;
        int controller;
        bool human = true;
        bool active = true;
    };
    struct Case {
        const char* rule;
        std::vector<Holder> others;
        // The controller the row under test shows before the call. It is tried first, and
        // direction matters only if it is taken.
        int start;
        int direction;
        int expected;
    };
    // With 4 and 5 taken, starting at 4 forwards tries 4, 5 and then 6, while starting at 5
    // backwards tries 5, 4 and then 3. The numbers form a ring, so 9 is followed by 0 and 0 is
    // preceded by 9.
    const std::vector<Case> cases = {
        {"Keyboard1 taken gives Keyboard2", {{0, kKeyboard1}}, kKeyboard1, +1, kKeyboard2},
        {"both keyboards taken give Joystick1",
         {{0, kKeyboard1}, {1, kKeyboard2}},
         kKeyboard1,
         +1,
         kJoystick1},
        {"past Joystick8 comes Keyboard1", {{0, kJoystick8}}, kJoystick8, +1, kKeyboard1},
        {"before Keyboard1 comes Joystick8", {{0, kKeyboard1}}, kKeyboard1, -1, kJoystick8},
        {"a step onto a taken controller skips on forwards", {{0, 4}, {1, 5}}, 4, +1, 6},
        {"and backwards", {{0, 4}, {1, 5}}, 5, -1, 3},
        {"a free controller stays", {{0, kKeyboard1}}, 7, +1, 7},
        {"computer rows and inactive rows block nothing",
         {{0, kKeyboard1, false, true}, {1, kKeyboard1, true, false}},
         kKeyboard1,
         +1,
         kKeyboard1},
    };
    // Must differ from the rows named in the cases, which are 0 and 1, or setting it up would
    // overwrite a holder.
    constexpr int kRowUnderTest = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Switching the rows off is enough to clear the previous case, although their types and
        // controllers stay, because an inactive row blocks no controller.
        for (int i = 0; i < cPlayerMenu::kRows; ++i) {
            row(i).active = false;
        }
        for (const Holder& holder : c.others) {
            row(holder.row).active = holder.active;
            row(holder.row).typeBox.selected =
                holder.human ? PlayerRow::kHuman : PlayerRow::kComputer;
            row(holder.row).controllerBox.selected = holder.controller;
        }
        row(kRowUnderTest).active = true;
        row(kRowUnderTest).typeBox.selected = PlayerRow::kHuman;
        row(kRowUnderTest).controllerBox.selected = c.start;
        menu()->resolveController(kRowUnderTest, c.direction);
        EXPECT_EQ(row(kRowUnderTest).controllerBox.selected, c.expected);
    }
}

TEST_F(PlayerMenuTest, RowsAddedByPlusTakeTheKeyboardsThenTheJoysticks) {
    enterPlayerSelection();
    for (int i = 0; i < 3; ++i) {
        addRow(i);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(row(i).active);
        EXPECT_TRUE(row(i).addButton.disabled);
        EXPECT_FALSE(row(i).removeButton.disabled);
        EXPECT_FALSE(row(i).typeBox.disabled);
        EXPECT_FALSE(row(i).controllerBox.disabled);
        // The first row gets 0, and each later one moves past those already held, so row i ends on
        // controller i: Keyboard1, Keyboard2, Joystick1.
        EXPECT_EQ(row(i).controllerBox.selected, kKeyboard1 + i);
    }
    EXPECT_TRUE(row(3).controllerBox.disabled);
    EXPECT_EQ(menu()->activeRows, 3);
}

TEST_F(PlayerMenuTest, SteppingOntoATakenControllerSkipsOnInTheSameDirection) {
    enterPlayerSelection();
    for (int i = 0; i < 3; ++i) {
        addRow(i);  // Keyboard1, Keyboard2, Joystick1
    }
    // From 0 the step right meets 1 and 2, held by the other two rows, and lands on 3. The step
    // left from 3 passes the same two and returns to 0, which nobody took in the meantime.
    clickAt(kControllerRightX, rowY(0));
    EXPECT_EQ(row(0).controllerBox.selected, 3);  // Joystick2
    clickAt(kControllerLeftX, rowY(0));
    EXPECT_EQ(row(0).controllerBox.selected, kKeyboard1);
}

TEST_F(PlayerMenuTest, AComputerRowFreesItsControllerAndTakesTheNextFreeOneBack) {
    enterPlayerSelection();
    addRow(0);  // Keyboard1
    addRow(1);  // Keyboard2
    switchType(0);
    EXPECT_EQ(row(0).typeBox.selected, PlayerRow::kComputer);
    EXPECT_TRUE(row(0).controllerBox.disabled);

    // Row 0 still has Keyboard1 in its box, but as a computer it does not hold it, so the new
    // human may have it.
    addRow(2);
    EXPECT_EQ(row(2).controllerBox.selected, kKeyboard1);

    switchType(0);  // wraps back to "Human", still remembering Keyboard1
    EXPECT_EQ(row(0).typeBox.selected, PlayerRow::kHuman);
    EXPECT_FALSE(row(0).controllerBox.disabled);
    // The remembered Keyboard1 now belongs to row 2 and Keyboard2 to row 1, so the search goes
    // forwards from 0 over 1 to 2.
    EXPECT_EQ(row(0).controllerBox.selected, kJoystick1);
}

TEST_F(PlayerMenuTest, ARowSwitchedOffAndOnAgainComesBackAsItWas) {
    enterPlayerSelection();
    addRow(0);
    switchType(0);
    removeRow(0);
    EXPECT_FALSE(row(0).active);
    EXPECT_FALSE(row(0).addButton.disabled);
    EXPECT_TRUE(row(0).removeButton.disabled);
    EXPECT_TRUE(row(0).typeBox.disabled);
    EXPECT_TRUE(row(0).controllerBox.disabled);
    EXPECT_EQ(menu()->activeRows, 0);

    // Switching the row off must not reset its type. The controller box stays disabled even though
    // the row is active again, because a computer needs no controller.
    addRow(0);
    EXPECT_EQ(row(0).typeBox.selected, PlayerRow::kComputer);
    EXPECT_TRUE(row(0).controllerBox.disabled);
}

TEST_F(PlayerMenuTest, FireOnAFreeControllerBringsInTheFirstFreeRowOnce) {
    enterPlayerSelection();
    addRow(0);      // a human on Keyboard1
    addRow(1);      // on Keyboard2 ...
    switchType(1);  // ... until it becomes a computer

    // Keyboard2 is free although row 1 still shows it, and row 2 is the first row that is off. The
    // new row must take the controller whose Fire was pressed.
    pressFire(kKeyboard2Fire);
    EXPECT_TRUE(row(2).active);
    // Names count from 1 and follow the row, so row 2 is "Player 3".
    EXPECT_EQ(row(2).name, "Player 3");
    EXPECT_EQ(row(2).typeBox.selected, PlayerRow::kHuman);
    EXPECT_EQ(row(2).controllerBox.selected, kKeyboard2);
    EXPECT_FALSE(row(2).controllerBox.disabled);
    EXPECT_EQ(menu()->activeRows, 3);

    // Held on, the controller is now in use; Keyboard1's is in use already.
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    pressFire(kKeyboard1Fire);
    EXPECT_EQ(menu()->activeRows, 3);
    EXPECT_FALSE(row(3).active);
}

TEST_F(PlayerMenuTest, FireFromAJoystickJoinsUntilEightRowsAreActive) {
    script.joysticksPresent = 8;
    enterPlayerSelection();
    // Leaves one row and the controllers 7, 8 and 9 free. Joystick8 is pressed below, so row 7
    // must get 9 and not 7, the next free one that '+' would give.
    for (int i = 0; i < 7; ++i) {
        addRow(i);  // controllers 0 .. 6
    }
    script.joysticks[7].buttons[0] = 1;  // Fire of Joystick8
    frame();
    frame();
    EXPECT_TRUE(row(7).active);
    EXPECT_EQ(row(7).controllerBox.selected, kJoystick8);
    EXPECT_EQ(menu()->activeRows, 8);

    script.joysticks[6].buttons[0] = 1;  // Joystick7 is free, but no row is
    frame();
    frame();
    EXPECT_EQ(menu()->activeRows, 8);
}

TEST_F(PlayerMenuTest, StartNeedsTwoRows) {
    enterPlayerSelection();
    EXPECT_TRUE(menu()->startButton.disabled);
    addRow(0);
    EXPECT_TRUE(menu()->startButton.disabled);
    // A click on the disabled button must change nothing, so the game stays in the player
    // selection.
    clickStart();
    EXPECT_EQ(game->mode, GameMode::PlayerSelect);

    // The active rows need not be neighbours; only their number counts, and taking one away
    // disables the button again.
    addRow(3);
    EXPECT_FALSE(menu()->startButton.disabled);
    removeRow(0);
    EXPECT_TRUE(menu()->startButton.disabled);
    clickStart();
    EXPECT_EQ(game->mode, GameMode::PlayerSelect);
    EXPECT_EQ(game->playerCount, 0);
}

TEST_F(PlayerMenuTest, BackLeavesWithoutPlayers) {
    enterPlayerSelection();
    addRow(0);
    addRow(1);
    clickAt(0.0f, -6.0f);
    EXPECT_EQ(game->mode, GameMode::MainMenu);
    EXPECT_EQ(game->playerCount, 0);
}

TEST_F(PlayerMenuTest, StartMakesThePlayersInRowOrderWithTheirNamesAndColours) {
    enterPlayerSelection(
        "[Colours]\n"
        "Tank2red = 0.1\nTank2green = 0.2\nTank2blue = 0.3\n"
        "Tank5red = 0.9\nTank5green = 0.8\nTank5blue = 0.7\n");
    EXPECT_EQ(row(0).colour, (tColour{0.0f, 0.0f, 0.0f}));
    addRow(4);  // Keyboard1, then a computer
    switchType(4);
    addRow(1);                // Keyboard1 again, now free
    script.gameSeed = 90210;  // the time of day as "Start!" is pressed
    clickStart();

    EXPECT_EQ(game->mode, GameMode::RoundStart);
    EXPECT_EQ(game->round, 1);
    EXPECT_EQ(game->gameSeed, 90210u);
    EXPECT_EQ(game->roundSeed, cRandom(90210).next())
        << "the first round draws from the game's seed";
    ASSERT_EQ(game->playerCount, 2);
    const cPlayer& first = *game->players[0];
    const cPlayer& second = *game->players[1];
    EXPECT_EQ(first.name, "Player 2");
    EXPECT_EQ(first.tank.colour, (tColour{0.1f, 0.2f, 0.3f}));
    ASSERT_NE(dynamic_cast<const cHumanPlayer*>(&first), nullptr);
    EXPECT_EQ(first.controller(), kKeyboard1);
    EXPECT_EQ(second.name, "Player 5");
    EXPECT_EQ(second.tank.colour, (tColour{0.9f, 0.8f, 0.7f}));
    EXPECT_NE(dynamic_cast<const cAIPlayer*>(&second), nullptr);
    EXPECT_EQ(game->players[2], nullptr);
    EXPECT_TRUE(game->humanPresent);
}

TEST_F(PlayerMenuTest, TheRoundsBoxChoosesFiveToFiftyRounds) {
    struct Case {
        std::vector<float> arrowClicks;
        int rounds;
    };
    // Two clicks to the right go from 5 over 10 to 15, and one to the left from the first entry
    // wraps round to 50.
    const Case cases[] = {{{}, 5}, {{kRoundsRightX, kRoundsRightX}, 15}, {{kRoundsLeftX}, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        enterPlayerSelection();
        for (float x : c.arrowClicks) {
            clickAt(x, kRoundsY);
        }
        // "Start!" stays disabled below two rows, so each case adds them before clicking it.
        addRow(0);
        addRow(1);
        clickStart();
        EXPECT_EQ(game->mode, GameMode::RoundStart);
        EXPECT_EQ(game->roundCount, c.rounds);
        // Each case starts a game of its own, so the rounds box is back at 5 when the next one
        // clicks its arrows.
        stopGame();
    }
}

TEST_F(WindowedPlayerMenuTest, AnActiveRowShowsItsSwatchInItsColourAnInactiveOneDark) {
    enterPlayerSelection("[Colours]\nTank1red = 1\nTank2red = 1\n");
    addRow(0);
    pointAt(0.0f, 0.0f);  // the pointer out of the way
    frame();
    frame();
    const auto active = pixelAt(-6.8f, rowY(0));
    const auto inactive = pixelAt(-6.8f, rowY(1));
    EXPECT_GT(active[0], 240);
    EXPECT_LT(active[1], 15);
    // A quarter of full red is 255 / 4, about 64. Green must stay low as well, which tells a
    // darkened swatch from a grey one.
    EXPECT_NEAR(inactive[0], 64, 8);
    EXPECT_LT(inactive[1], 15);
}

TEST_F(WindowedPlayerMenuTest, AHumanRowOnAControllerThatIsNotPluggedInShowsItInGrey) {
    enterPlayerSelection();
    for (int i = 0; i < 3; ++i) {
        addRow(i);  // Keyboard1, Keyboard2, and Joystick1 with no pad there
    }
    pointAt(0.0f, 0.0f);  // the pointer out of the way
    frame();
    EXPECT_GE(controllerTextBrightness(0), 240) << "a keyboard is always there";
    EXPECT_GE(controllerTextBrightness(1), 240);
    // Bounded on both sides: below 140 it is clearly not the white of a usable controller, and
    // above 80 it is still legible text and not an empty box.
    const int absent = controllerTextBrightness(2);
    EXPECT_LT(absent, 140) << "Joystick1 is not plugged in";
    EXPECT_GT(absent, 80) << "but it is still written";

    // Pads count from 0, so this one is Joystick1, which row 2 already holds. The row must change
    // its look without being touched.
    script.plugIn(0, "pad A");
    frame();
    frame();
    EXPECT_GE(controllerTextBrightness(2), 240) << "plugged in";

    script.pullOut(0);
    frame();
    frame();
    EXPECT_LT(controllerTextBrightness(2), 140) << "pulled out again";
}

}  // namespace
