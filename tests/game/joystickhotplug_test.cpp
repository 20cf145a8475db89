// Pads plugged in and pulled out while the game runs: a new pad takes the next
// joystick number with that number's layout, a pad that goes away reads as
// centred with nothing held, and one that comes back gets its number again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "menus/controllermenu.h"
#include "menus/playermenu.h"
#include "platform/controlsfile.h"
#include "platform/inputlayouts.h"

namespace {

// Runs the game against a scripted set of pads, one frame at a time, and compares three views of
// each pad: the screen's joystick numbers, the controls read through the input layouts, and the
// menus. Script calls use the window system's id, while the screen counts joysticks from 0 and the
// layouts count controllers from kJoystick1, so one pad can have three different numbers. Plugging
// in, pulling out and holding a button each run a frame, because the game sees a change in the
// script at its next frame.
constexpr int kJoystick1 = 2;  // controllers
constexpr int kJoystick2 = 3;
constexpr int kFireButton = 0;  // every joystick layout's default

class JoystickHotplugTest : public GameTest {
protected:
    cScreen& screen() const { return game->screen; }
    int numbered() const { return screen().controllerCount - kFirstJoystickController; }

    // The pad argument is the script's id, not the joystick number the game gives out. The number
    // depends on the identity and on which numbers are taken.
    void plugIn(int pad, const std::string& identity) {
        script.plugIn(pad, identity);
        frame();
    }
    void pullOut(int pad) {
        script.pullOut(pad);
        frame();
    }
    // The pad's buttons and stick as the game reads them at the next frames.
    void hold(int pad, int button) {
        // Nothing lets the button go again, so later holds add to it and it stays down until the
        // test clears it.
        script.joysticks.at(pad).buttons.at(button) = 1;
        frame();
    }

    void readControls(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // read() opens the file.
        std::ofstream(folder / "conf" / "controls.ini") << text;
        ASSERT_TRUE(game->controlsFile->read());
    }
};

TEST_F(JoystickHotplugTest, APadPluggedInMidGameTakesTheNextNumberAndThatNumbersLayout) {
    script.joysticksPresent = 1;
    script.identities[0] = "pad A";
    startGame();
    // Joystick 2 plays on JoyLayout4, which fires with button 6.
    readControls("[ Joysticks ]\nJoystick2 = 4\n[ JoyLayout4 ]\nFire = 5\n");
    ASSERT_EQ(numbered(), 1);

    plugIn(6, "pad B");  // the window system's id 6, the game's second joystick
    EXPECT_EQ(numbered(), 2);
    EXPECT_TRUE(screen().isJoystickConnected(1));
    EXPECT_EQ(game->inputLayouts->layoutOf[kJoystick2], kFirstJoystickLayout + 3);

    hold(6, kFireButton);
    EXPECT_FALSE(game->inputLayouts->isPressed(kJoystick2, kFire)) << "button 1 is not its Fire";
    // Button 0 is still down here, so the press that now shows up comes from button 5, the
    // zero-based number in the layout's Fire line.
    hold(6, 5);
    EXPECT_TRUE(game->inputLayouts->isPressed(kJoystick2, kFire));
    EXPECT_FALSE(game->inputLayouts->isPressed(kJoystick1, kFire)) << "pad A holds nothing";
}

TEST_F(JoystickHotplugTest, APadPulledOutReadsNeutralAndGetsItsNumberBackWhenPluggedInAgain) {
    script.joysticksPresent = 2;
    script.identities[0] = "pad A";
    script.identities[1] = "pad B";
    // All four axes are off centre and all buttons are down, so a neutral reading after the pad
    // goes cannot come from the script's own values.
    script.joysticks[0].axes = {1.0f, -1.0f, 0.7f, -0.7f};
    script.joysticks[0].buttons.fill(1);
    startGame();
    frame();
    ASSERT_TRUE(game->inputLayouts->isPressed(kJoystick1, kFire));

    pullOut(0);  // its last state stays in the script
    EXPECT_FALSE(screen().isJoystickConnected(0));
    EXPECT_EQ(numbered(), 2) << "the number stays taken";
    for (int axis = 0; axis < kJoystickAxes; ++axis) {
        EXPECT_EQ(screen().joystickAxis(0, axis), 0.0f) << axis;
    }
    for (int button = 0; button < kJoystickButtons; ++button) {
        EXPECT_FALSE(screen().joystickButton(0, button)) << button;
    }
    for (int control = 0; control < kControlCount; ++control) {
        EXPECT_FALSE(game->inputLayouts->isPressed(kJoystick1, control)) << control;
    }

    plugIn(2, "pad C");  // another kind of pad does not take pad A's number
    EXPECT_EQ(numbered(), 3);
    EXPECT_FALSE(screen().isJoystickConnected(0));

    // Set before the pad returns, so it is already holding fire in the first frame it is seen.
    script.joysticks[9].buttons[kFireButton] = 1;
    plugIn(9, "pad A");  // back, on another id
    EXPECT_EQ(numbered(), 3);
    EXPECT_TRUE(screen().isJoystickConnected(0));
    frame();
    EXPECT_TRUE(game->inputLayouts->isPressed(kJoystick1, kFire));
    // The script still has button 1 down on id 0, so reading joystick 0 from its old id would give
    // true here.
    EXPECT_FALSE(screen().joystickButton(0, 1)) << "read from the pad now on id 9";
}

// The id stays occupied throughout, so only the changed identity tells the game that one pad left
// and another came. Swapping back shows that both numbers remember their pad.
TEST_F(JoystickHotplugTest, AnotherKindOfPadOnTheSameIdIsANewPad) {
    script.joysticksPresent = 1;
    script.identities[0] = "pad A";
    startGame();
    script.identities[0] = "pad B";  // swapped between two frames
    frame();
    EXPECT_EQ(numbered(), 2);
    EXPECT_FALSE(screen().isJoystickConnected(0));
    EXPECT_TRUE(screen().isJoystickConnected(1));

    script.identities[0] = "pad A";
    frame();
    EXPECT_TRUE(screen().isJoystickConnected(0));
    EXPECT_FALSE(screen().isJoystickConnected(1));
}

TEST_F(JoystickHotplugTest, WithEightNumbersGivenOutANewPadTakesOneWhosePadIsAway) {
    for (int pad = 0; pad < kMaxJoysticks; ++pad) {
        script.identities[pad] = "pad " + std::to_string(pad);
    }
    script.joysticksPresent = kMaxJoysticks;
    startGame();
    ASSERT_EQ(numbered(), kMaxJoysticks);

    plugIn(8, "pad 8");
    EXPECT_EQ(numbered(), kMaxJoysticks) << "no ninth number";
    // Pad 8 has no number yet, so its held button must not reach any of the joystick controllers.
    hold(8, kFireButton);
    for (int controller = kJoystick1; controller < kControllerCount; ++controller) {
        EXPECT_FALSE(game->inputLayouts->isPressed(controller, kFire)) << controller;
    }

    // One frame is enough both to free number 3 and to hand it to pad 8. Fire is still held from
    // before, so it shows on controller 2 + 3 = 5.
    pullOut(3);
    EXPECT_TRUE(screen().isJoystickConnected(3)) << "pad 8 waited for a free number";
    frame();
    EXPECT_TRUE(game->inputLayouts->isPressed(kJoystick1 + 3, kFire));
}

TEST_F(JoystickHotplugTest, APadPluggedInOnThePlayerSelectionJoinsWithFire) {
    startGame();
    clickAt(0.0f, -4.0f);  // "Start Game"
    auto* menu = dynamic_cast<cPlayerMenu*>(game->menu.get());
    ASSERT_NE(menu, nullptr);

    // Id 4 is the first pad this game sees, so it becomes joystick 1, and its fire press fills the
    // first row.
    plugIn(4, "pad A");
    hold(4, kFireButton);
    frame();
    EXPECT_TRUE(menu->rows[0]->active);
    EXPECT_EQ(menu->rows[0]->controllerBox.selected, kJoystick1);
}

TEST_F(JoystickHotplugTest, TheControllerScreenOffersAPadOnlyWhileItIsPluggedIn) {
    startGame();
    game->menu = std::make_unique<cControllerMenu>(game.get());
    game->mode = GameMode::Controllers;
    frame();
    auto* menu = dynamic_cast<cControllerMenu*>(game->menu.get());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->joystickBoxes.empty());

    plugIn(0, "pad A");
    frame();
    ASSERT_EQ(menu->joystickBoxes.size(), 1u);
    const float rowY = 1.1f;
    const float rightArrowX = 1.9f;
    // Each click on the right arrow moves the choice on by one: 0 to 1 here, no change while the
    // pad is away, then 1 to 2 once it is back.
    clickAt(rightArrowX, rowY);
    EXPECT_EQ(menu->joystickBoxes[0]->selected, 1) << "Layout 2";

    pullOut(0);
    clickAt(rightArrowX, rowY);
    EXPECT_EQ(menu->joystickBoxes.size(), 1u) << "the row keeps its choice";
    EXPECT_EQ(menu->joystickBoxes[0]->selected, 1) << "but does not answer";

    plugIn(0, "pad A");
    clickAt(rightArrowX, rowY);
    EXPECT_EQ(menu->joystickBoxes[0]->selected, 2);
    clickAt(0.0f, -6.0f);  // "Back"
    // The box's choice counts from 0, so choice 2 is stored as the first joystick layout plus 2.
    EXPECT_EQ(game->inputLayouts->layoutOf[kJoystick1], kFirstJoystickLayout + 2);
}

}  // namespace
