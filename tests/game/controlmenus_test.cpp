// The controller assignment screen and the layout editor, driven by a scripted
// mouse, keyboard and joysticks on a real game.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "menus/controllermenu.h"
#include "menus/setcontrolsmenu.h"
#include "menus/textbutton.h"
#include "platform/inputlayouts.h"

namespace {

// Opens the two control screens on a running game, clicks at fixed places in the view while
// scripted keys or sticks are held, and checks the codes that result. The editor works on a copy
// of one layout's codes and writes it back as it is destroyed, so the tests compare the editor's
// codes with the game's layouts before and after leaving. A click can replace the game's menu,
// which ends the life of any editor pointer taken earlier. Layout indices 0 and 1 are the
// keyboards, and the joystick layouts follow from 2.
constexpr int kJoyLayout1 = 2;
constexpr float kEditorBackX = 0.0f;
constexpr float kResetY = -5.0f;
constexpr float kBottomY = -6.0f;  // "Done" and "Back"

// The editor's rows start at 5 and lie 0.8 apart in the order of the control numbers, so control 2
// is at 5 - 1.6 = 3.4.
float actionY(int control) {
    return 5.0f - 0.8f * static_cast<float>(control);
}

// Joysticks count from 0 here: the first row is at 1.1, the second at 0.3.
float joystickRowY(int joystick) {
    return 1.1f - 0.8f * static_cast<float>(joystick);
}

// A button that reads a layout's code for Fire as it is destroyed. Put among
// the editor's own buttons, it goes after the editor has written its codes.
class cFireCodeWitness : public cTextButton {
public:
    cFireCodeWitness(cMenu* menu, const cInputLayouts* layouts, int layout, int* seen)
        : cTextButton(menu, 0.0f, 0.0f, 1.0f, ""), layouts(layouts), layout(layout), seen(seen) {}
    // A destructor's body runs before the members are destroyed, so a button held by the editor
    // sees the layouts after the editor's own destructor has written to them. Both the layouts and
    // the int behind seen must still exist at that moment.
    ~cFireCodeWitness() override { *seen = layouts->layouts[layout].codes[kFire]; }

private:
    const cInputLayouts* layouts;
    int layout;
    int* seen;
};

class ControlScreensTest : public GameTest {
protected:
    void openControllerScreen() {
        game->menu = std::make_unique<cControllerMenu>(game.get());
        game->mode = GameMode::Controllers;
        frame();
    }

    // The pointer returned holds until the menu is replaced, for instance by a click on "Done";
    // after that call editor() again.
    cSetControlsMenu* openEditor(int layout) {
        game->layoutToEdit = layout;
        game->menu = std::make_unique<cSetControlsMenu>(game.get(), layout);
        game->mode = GameMode::SetControls;
        frame();
        return editor();
    }

    // Null when another screen is showing, which lets the tests use the cast to tell which menu is
    // open.
    cSetControlsMenu* editor() const { return dynamic_cast<cSetControlsMenu*>(game->menu.get()); }
    cControllerMenu* controllerScreen() const {
        return dynamic_cast<cControllerMenu*>(game->menu.get());
    }

    // The stick or buttons of joystick 0 as the next frames read them.
    JoystickState& stick() { return script.joysticks[0]; }
    // Resets the whole state, so axes and buttons are let go together.
    void releaseStick() { stick() = JoystickState{}; }

    void clickAction(int control) { clickAt(-3.0f, actionY(control)); }

    // The joystick is held through the click, so the capture comes with it.
    void assignFromStick(int control, int axis, float value) {
        stick().axes[axis] = value;
        clickAction(control);
        releaseStick();
        // One frame with the stick at rest, so that the next assignment does not start with the
        // old input still held.
        frame();
    }

    void assignFromButton(int control, int button) {
        stick().buttons[button] = 1;
        clickAction(control);
        releaseStick();
        frame();
    }

    // A file that cannot be opened gives an empty string, so the searches in the calling test then
    // fail instead of crashing.
    std::string readControlsFile() const {
        std::ifstream file(folder / "conf" / "controls.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST(CodeNames, KeysButtonsAndDirectionsAreShownByTheirNames) {
    struct Case {
        int kind;
        int code;
        const char* name;
    };
    // Joystick buttons are coded from 0 but named from 1, so code 9 is "Joy Button 10". Directions
    // take 100 to 107, two for each of four axes. Codes outside the known ranges give an empty
    // name, except that -1 on a joystick reads "<Undefined>"; on a keyboard it is empty as well.
    const Case cases[] = {
        {kKeyboardLayout, 32, "Space"},
        {kKeyboardLayout, 81, "'Q'"},
        {kKeyboardLayout, 33, "'!'"},
        {kKeyboardLayout, 262, "F5"},
        {kKeyboardLayout, 257, "Escape"},
        {kKeyboardLayout, 302, "Keypad 0"},
        {kKeyboardLayout, 285, "Left"},
        {kKeyboardLayout, 318, "Keypad Enter"},
        {kKeyboardLayout, 31, ""},
        {kKeyboardLayout, -1, ""},
        {kKeyboardLayout, 500, ""},
        {kJoystickLayout, -1, "<Undefined>"},
        {kJoystickLayout, 0, "Joy Button 1"},
        {kJoystickLayout, 9, "Joy Button 10"},
        {kJoystickLayout, 100, "Joystick/Pad Right"},
        {kJoystickLayout, 101, "Joystick/Pad Left"},
        {kJoystickLayout, 102, "Joystick/Pad Up"},
        {kJoystickLayout, 103, "Joystick/Pad Down"},
        {kJoystickLayout, 104, "Axis 3 (-)"},
        {kJoystickLayout, 107, "Axis 4 (+)"},
        {kJoystickLayout, 12, ""},
        {kJoystickLayout, 108, ""},
        {kJoystickLayout, -7, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cSetControlsMenu::codeName(c.kind, c.code), c.name)
            << "kind " << c.kind << ", code " << c.code;
    }
}

TEST_F(ControlScreensTest, AStickDirectionGivesThePartnerTheOtherDirection) {
    script.joysticksPresent = 1;
    startGame();
    cSetControlsMenu* screen = openEditor(kJoyLayout1);
    // Axis 0 pushed to -1 gives 101, and the opposite control gets the other code of the same
    // axis, 100.
    assignFromStick(kTankLeft, 0, -1.0f);
    EXPECT_EQ(screen->codes[kTankLeft], 101);
    EXPECT_EQ(screen->codes[kTankRight], 100);
    EXPECT_EQ(screen->waiting, cSetControlsMenu::kNotWaiting);

    // A button on a control that had a direction leaves its partner with nothing.
    assignFromButton(kTankLeft, 2);
    EXPECT_EQ(screen->codes[kTankLeft], 2);
    EXPECT_EQ(screen->codes[kTankRight], kNoInput);
    EXPECT_EQ(cSetControlsMenu::codeName(kJoystickLayout, screen->codes[kTankLeft]),
              "Joy Button 3");
    EXPECT_EQ(cSetControlsMenu::codeName(kJoystickLayout, screen->codes[kTankRight]),
              "<Undefined>");
}

TEST_F(ControlScreensTest, AStickDirectionOnAControlWithoutPartnerChangesNothingElse) {
    script.joysticksPresent = 1;
    startGame();
    cSetControlsMenu* screen = openEditor(kJoyLayout1);
    // The whole set of codes is copied, so that a change to any other control would show in the
    // comparison.
    const auto before = screen->codes;
    assignFromStick(kFire, 1, 0.8f);
    auto expected = before;
    expected[kFire] = 102;  // stick up
    EXPECT_EQ(screen->codes, expected);
}

TEST_F(ControlScreensTest, TheEditorWaitsUntilAnInputComesAndAnyJoystickMaySetIt) {
    script.joysticksPresent = 2;
    startGame();
    // Index 5, the fourth joystick layout, belongs to neither joystick in particular: the editor
    // listens to both.
    cSetControlsMenu* screen = openEditor(kJoyLayout1 + 3);
    // Clicked with both sticks at rest, so nothing can be captured yet and the editor stays
    // waiting, with its action buttons disabled.
    clickAction(kGunUp);
    EXPECT_EQ(screen->waiting, kGunUp);
    for (const auto& button : screen->actionButtons) {
        EXPECT_TRUE(button->disabled);
    }
    // A stick only half way over does not count; the second joystick's pull does.
    script.joysticks[0].axes[1] = 0.5f;
    frame();
    frame();
    EXPECT_EQ(screen->waiting, kGunUp);
    // The first stick still rests at 0.5, which must not get in the way. Axis 3 pulled negative
    // gives 100 + 2 * 3 + 1 = 107, and its partner kGunDown gets 106.
    script.joysticks[1].axes[3] = -0.9f;
    frame();
    frame();
    EXPECT_EQ(screen->codes[kGunUp], 107);
    EXPECT_EQ(screen->codes[kGunDown], 106);
    for (const auto& button : screen->actionButtons) {
        EXPECT_FALSE(button->disabled);
    }
}

TEST_F(ControlScreensTest, AKeyHeldWhileClickingIsTakenAndWrittenIntoTheLayoutOnLeaving) {
    startGame();
    cSetControlsMenu* screen = openEditor(0);
    script.keys['Q'] = true;
    clickAction(kShield);
    script.keys['Q'] = false;
    EXPECT_EQ(screen->codes[kShield], 'Q');
    EXPECT_EQ(cSetControlsMenu::codeName(kKeyboardLayout, screen->codes[kShield]), "'Q'");
    // 75 is 'K', the code the layout had before; the capture so far lives in the editor alone.
    EXPECT_EQ(game->inputLayouts->layouts[0].codes[kShield], 75) << "only when leaving";
    frame();
    // This click destroys the editor, so screen must not be used from here on.
    clickAt(kEditorBackX, kBottomY);  // "Done"
    EXPECT_EQ(game->mode, GameMode::Controllers);
    EXPECT_NE(controllerScreen(), nullptr);
    EXPECT_EQ(game->inputLayouts->layouts[0].codes[kShield], 'Q');
}

TEST_F(ControlScreensTest, ResetToDefaultsOnKeyboardTwoShowsTheKeypadAndArrows) {
    startGame();
    cSetControlsMenu* screen = openEditor(1);
    script.keys['F'] = true;
    clickAction(kFire);
    script.keys['F'] = false;
    frame();
    // Makes sure the layout really was changed; otherwise the names below would match even if the
    // reset did nothing.
    ASSERT_EQ(screen->codes[kFire], 'F');
    clickAt(kEditorBackX, kResetY);
    struct Shown {
        int control;
        const char* name;
    };
    const Shown shown[] = {{kFire, "Keypad 0"},
                           {kGunLeft, "Left"},
                           {kGunRight, "Right"},
                           {kGunUp, "Up"},
                           {kGunDown, "Down"}};
    for (const Shown& s : shown) {
        EXPECT_EQ(cSetControlsMenu::codeName(kKeyboardLayout, screen->codes[s.control]), s.name);
    }
}

TEST_F(ControlScreensTest, DoneWhileWaitingLeavesTheWaitingControlAsItWas) {
    startGame();
    openEditor(0);
    // No key is held during the click, so the editor is still waiting when "Done" is pressed and
    // has no code to write for this control.
    clickAction(kJumpJets);
    ASSERT_EQ(editor()->waiting, kJumpJets);
    clickAt(kEditorBackX, kBottomY);
    EXPECT_EQ(game->mode, GameMode::Controllers);
    EXPECT_EQ(game->inputLayouts->layouts[0].codes[kJumpJets], 'I');
}

TEST_F(ControlScreensTest, WithoutJoysticksOnlyTheKeyboardsCanBeEdited) {
    startGame();
    openControllerScreen();
    EXPECT_TRUE(controllerScreen()->joystickBoxes.empty());
    EXPECT_TRUE(controllerScreen()->joystickButtons.empty());
    // The click must both record index 1 as the layout to edit and open the editor on it.
    clickAt(2.0f, 3.8f);  // keyboard 2's "Edit Layout"
    EXPECT_EQ(game->mode, GameMode::SetControls);
    EXPECT_EQ(game->layoutToEdit, 1);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->layout, 1);
}

TEST_F(ControlScreensTest, AJoysticksLayoutChoiceIsSavedAndInForceAtOnce) {
    script.joysticksPresent = 2;
    startGame();
    openControllerScreen();
    ASSERT_EQ(controllerScreen()->joystickBoxes.size(), 2u);
    const float rightArrowX = 1.9f;
    // Each click moves one layout on, from 1 to 2 to 3. Layout n has index n + 1, so Layout 3 is
    // stored as 4.
    clickAt(rightArrowX, joystickRowY(0));
    clickAt(rightArrowX, joystickRowY(0));  // "Layout 3"
    clickAt(0.0f, kBottomY);                // "Back"
    EXPECT_EQ(game->mode, GameMode::Options);
    // Joystick entries in layoutOf start at 2, after the two keyboards, so index 2 is the first
    // joystick; the file counts both joysticks and layouts from 1 instead.
    EXPECT_EQ(game->inputLayouts->layoutOf[2], 4) << "joystick 1 on JoyLayout3";
    EXPECT_EQ(game->inputLayouts->layoutOf[3], kJoyLayout1);
    const std::string text = readControlsFile();
    EXPECT_NE(text.find("Joystick1 = 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Joystick2 = 1\n"), std::string::npos) << text;
}

TEST_F(ControlScreensTest, EditingAJoysticksChosenLayoutOpensThatLayout) {
    script.joysticksPresent = 2;
    startGame();
    openControllerScreen();
    const float leftArrowX = -1.9f;
    // The first step left from Layout 1 wraps round to 8, so four clicks end on Layout 5, whose
    // index is 6.
    for (int i = 0; i < 4; ++i) {
        clickAt(leftArrowX, joystickRowY(1));  // Layout 1 back to 8, 7, 6, 5
    }
    clickAt(4.5f, joystickRowY(1));
    EXPECT_EQ(game->layoutToEdit, 6) << "JoyLayout5";
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->layout, 6);
    EXPECT_EQ(game->inputLayouts->layoutOf[3], 6) << "the choice is in force in the editor";
}

TEST_F(ControlScreensTest, LeavingTheGameWhileOnTheEditorIsSafe) {
    startGame();
    openEditor(0);
    script.keys['Z'] = true;
    clickAction(kFire);
    // The editor writes into the layouts as it is destroyed; the game must
    // still hold them then (the sanitizer build reports any use after free).
    cInputLayouts* layouts = game->inputLayouts.get();
    // Still the space bar: the captured 'Z' has not reached the layout, so finding it there later
    // proves that it was written during shutdown.
    EXPECT_EQ(layouts->layouts[0].codes[kFire], 32);
    int fireOnLeaving = 0;
    // Added after the capture and owned by the editor, so it is destroyed along with it.
    // fireOnLeaving is declared in the test and outlives the game, which is why it can still be
    // read after stopGame().
    editor()->actionButtons.push_back(
        std::make_unique<cFireCodeWitness>(editor(), layouts, 0, &fireOnLeaving));
    stopGame();
    EXPECT_EQ(fireOnLeaving, 'Z') << "the editor's capture reached the layouts as the game ended";
}

}  // namespace
