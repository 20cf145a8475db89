// Which controls are held, asked through a real window under the test display
// with the keys and joysticks scripted.
#include "platform/inputlayouts.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "layoutstates.h"
#include "platform/devicescript.h"
#include "platform/keycodes.h"
#include "platform/screen.h"

namespace {

constexpr int kKeyboard1 = 0;
constexpr int kKeyboard2 = 1;
constexpr int kJoystick1 = 2;  // controller of joystick 1
// The same number as kJoystick1, but for another table: controllers index layoutOf, layouts index
// the table of codes. Both begin with the two keyboards, so joystick n is controller n + 1 and
// JoyLayout n is layout n + 1.
constexpr int kJoyLayout1 = 2;

class InputLayoutsTest : public ::testing::Test {
protected:
    // Undone in the reverse order of open: the layouts hold a pointer to the screen, and the
    // screen reads the script. cScreen must let go of the script here, because the member is
    // destroyed right after this body and the pointer would be left dangling.
    ~InputLayoutsTest() override {
        layouts.reset();
        screen.reset();
        cScreen::useScript(nullptr);
    }

    // Has to come first in a test, since screen and layouts are null until then. The script is
    // filled in and handed over before the screen is made, so the screen finds the scripted
    // devices from its beginning.
    void open(int joysticks) {
        script.joysticksPresent = joysticks;
        cScreen::useScript(&script);
        screen = std::make_unique<cScreen>(640, 480, false);
        layouts = std::make_unique<cInputLayouts>(screen.get());
    }

    // The screen takes in the script's devices at the end of a frame.
    void nextFrame() { screen->endFrame(); }

    // Changes the script alone, so it shows after the next frame. A fresh JoystickState also loses
    // its mapped flag, which tests with a mapped pad have to set again. Edited layouts stay as
    // they are.
    void releaseEverything() {
        script.keys.fill(false);
        for (JoystickState& joystick : script.joysticks) {
            joystick = JoystickState{};
        }
    }

    // Every controller and control that reads as held now.
    std::vector<std::pair<int, int>> heldControls() const {
        // The pairs come out ordered by controller and then by control, and expected lists must be
        // written in that order. Asking for all of them, not just the expected one, is what
        // reveals an input that holds a second control or reaches another controller.
        std::vector<std::pair<int, int>> held;
        for (int controller = 0; controller < kControllerCount; ++controller) {
            for (int control = 0; control < kControlCount; ++control) {
                if (layouts->isPressed(controller, control)) {
                    held.emplace_back(controller, control);
                }
            }
        }
        return held;
    }

    // Declared first, so it is destroyed last and outlives the screen that reads it.
    cDeviceScript script;
    std::unique_ptr<cScreen> screen;
    std::unique_ptr<cInputLayouts> layouts;
};

using Held = std::vector<std::pair<int, int>>;

// The key is an index into script.keys. Letters are given by their capital, the others by number.
struct KeyCase {
    int key;
    int controller;
    int control;
};

// Keyboard 1 fires with the space bar and aims with W A S D; keyboard 2 fires
// with Keypad 0 and aims with the arrows.
const KeyCase kDefaultKeys[] = {
    {' ', kKeyboard1, kFire},      {'O', kKeyboard1, kWeaponUp},   {'U', kKeyboard1, kWeaponDown},
    {'I', kKeyboard1, kJumpJets},  {'K', kKeyboard1, kShield},     {'J', kKeyboard1, kTankLeft},
    {'L', kKeyboard1, kTankRight}, {'A', kKeyboard1, kGunLeft},    {'D', kKeyboard1, kGunRight},
    {'W', kKeyboard1, kGunUp},     {'S', kKeyboard1, kGunDown},    {302, kKeyboard2, kFire},
    {311, kKeyboard2, kWeaponUp},  {309, kKeyboard2, kWeaponDown}, {310, kKeyboard2, kJumpJets},
    {307, kKeyboard2, kShield},    {306, kKeyboard2, kTankLeft},   {308, kKeyboard2, kTankRight},
    {285, kKeyboard2, kGunLeft},   {286, kKeyboard2, kGunRight},   {283, kKeyboard2, kGunUp},
    {284, kKeyboard2, kGunDown},
};

TEST_F(InputLayoutsTest, EachDefaultKeyHoldsOneControlOfOneKeyboard) {
    // All eight joysticks are present, so a key that leaked into a joystick's controls would be
    // seen.
    open(8);
    for (const KeyCase& c : kDefaultKeys) {
        // Without this the key of the case before would still be down and hold its own control as
        // well.
        releaseEverything();
        script.keys[c.key] = true;
        nextFrame();
        EXPECT_EQ(heldControls(), (Held{{c.controller, c.control}})) << "key " << c.key;
    }
    releaseEverything();
    // Q and F1 are in neither keyboard's defaults.
    script.keys['Q'] = true;
    script.keys[kKeyF1] = true;
    nextFrame();
    EXPECT_TRUE(heldControls().empty()) << "keys no layout uses hold nothing";
}

// The function pushes one input on a joystick that is otherwise at rest. The text names the input
// when a case fails.
struct JoystickInputCase {
    const char* input;
    std::function<void(JoystickState&)> apply;
    int control;
};

// Every joystick starts on JoyLayout1: buttons for the actions, the first
// stick for the gun.
const JoystickInputCase kDefaultJoystickInputs[] = {
    {"button 1", [](JoystickState& j) { j.buttons[0] = 1; }, kFire},
    {"button 3", [](JoystickState& j) { j.buttons[2] = 1; }, kWeaponUp},
    {"button 2", [](JoystickState& j) { j.buttons[1] = 1; }, kWeaponDown},
    {"button 4", [](JoystickState& j) { j.buttons[3] = 1; }, kJumpJets},
    {"button 5", [](JoystickState& j) { j.buttons[4] = 1; }, kShield},
    {"button 7", [](JoystickState& j) { j.buttons[6] = 1; }, kTankLeft},
    {"button 8", [](JoystickState& j) { j.buttons[7] = 1; }, kTankRight},
    {"stick left", [](JoystickState& j) { j.axes[0] = -1.0f; }, kGunLeft},
    {"stick right", [](JoystickState& j) { j.axes[0] = 1.0f; }, kGunRight},
    {"stick up", [](JoystickState& j) { j.axes[1] = 1.0f; }, kGunUp},
    {"stick down", [](JoystickState& j) { j.axes[1] = -1.0f; }, kGunDown},
};

TEST_F(InputLayoutsTest, EveryJoystickStartsOnTheFirstJoystickLayout) {
    open(8);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(layouts->layoutOf[kJoystick1 + j], kJoyLayout1);
        for (const JoystickInputCase& c : kDefaultJoystickInputs) {
            releaseEverything();
            c.apply(script.joysticks[j]);
            nextFrame();
            // All eight joysticks share this layout, so the one pair expected here also shows that
            // each reads its own device and not its neighbour's.
            EXPECT_EQ(heldControls(), (Held{{kJoystick1 + j, c.control}}))
                << "joystick " << j + 1 << ", " << c.input;
        }
    }
    releaseEverything();
    // The buttons are counted from 1 in words and from 0 in the script, so button 6 has index 5.
    // The default inputs above use the indexes 0 to 4, 6 and 7 and the first two axes, which
    // leaves these four free.
    script.joysticks[0].buttons[5] = 1;  // button 6
    script.joysticks[0].buttons[8] = 1;
    script.joysticks[0].axes[2] = 1.0f;
    script.joysticks[0].axes[3] = -1.0f;
    nextFrame();
    EXPECT_TRUE(heldControls().empty()) << "inputs the first layout does not use hold nothing";
}

// Like JoystickInputCase, but it moves the standard positions of a mapped pad instead of the raw
// buttons and axes.
struct GamepadInputCase {
    const char* input;
    std::function<void(GamepadState&)> apply;
    int control;
};

// A pad the window system maps as a gamepad plays on JoyLayout1 by its
// standard positions.
const GamepadInputCase kDefaultGamepadInputs[] = {
    {"A", [](GamepadState& g) { g.buttons[kPadA] = 1; }, kFire},
    {"RB", [](GamepadState& g) { g.buttons[kPadRightBumper] = 1; }, kWeaponUp},
    {"LB", [](GamepadState& g) { g.buttons[kPadLeftBumper] = 1; }, kWeaponDown},
    {"X", [](GamepadState& g) { g.buttons[kPadX] = 1; }, kJumpJets},
    {"LT", [](GamepadState& g) { g.axes[kPadLeftTrigger] = 1.0f; }, kShield},
    {"left stick left", [](GamepadState& g) { g.axes[kPadLeftX] = -1.0f; }, kTankLeft},
    {"left stick right", [](GamepadState& g) { g.axes[kPadLeftX] = 1.0f; }, kTankRight},
    {"right stick left", [](GamepadState& g) { g.axes[kPadRightX] = -1.0f; }, kGunLeft},
    {"right stick right", [](GamepadState& g) { g.axes[kPadRightX] = 1.0f; }, kGunRight},
    {"right stick up", [](GamepadState& g) { g.axes[kPadRightY] = 1.0f; }, kGunUp},
    {"right stick down", [](GamepadState& g) { g.axes[kPadRightY] = -1.0f; }, kGunDown},
};

TEST_F(InputLayoutsTest, AMappedPadPlaysTheFirstLayoutByItsStandardPositions) {
    open(8);
    for (int j = 0; j < 8; ++j) {
        for (const GamepadInputCase& c : kDefaultGamepadInputs) {
            releaseEverything();
            script.joysticks[j].mapped = true;
            // A real trigger rests at -1, not at 0. Both are set to rest before the case is
            // applied, so that the case for LT can still push its own to 1.
            script.joysticks[j].gamepad.axes[kPadLeftTrigger] = -1.0f;
            script.joysticks[j].gamepad.axes[kPadRightTrigger] = -1.0f;
            c.apply(script.joysticks[j].gamepad);
            nextFrame();
            EXPECT_EQ(heldControls(), (Held{{kJoystick1 + j, c.control}}))
                << "joystick " << j + 1 << ", " << c.input;
        }
    }
    // The raw buttons and the positions the layout leaves free hold nothing;
    // neither does a trigger at rest, nor one the pad lacks (it reads 0).
    releaseEverything();
    // Everything the layout should ignore is pushed at once: the raw buttons and axes in full, and
    // the positions without a control. A, X and the two bumpers are missing from the list because
    // the layout uses them.
    JoystickState& pad = script.joysticks[0];
    pad.mapped = true;
    pad.buttons.fill(1);
    pad.axes.fill(1.0f);
    for (int button : {kPadB, kPadY, kPadBack, kPadStart, kPadGuide, kPadLeftThumb, kPadRightThumb,
                       kPadDpadUp, kPadDpadRight, kPadDpadDown, kPadDpadLeft}) {
        pad.gamepad.buttons[button] = 1;
    }
    pad.gamepad.axes[kPadLeftY] = 1.0f;
    // The left trigger is Shield's, but 0 is below the half-way mark of 0.5, so a pad without that
    // trigger does not hold the shield. The right one may be pushed fully because no control uses
    // it.
    pad.gamepad.axes[kPadLeftTrigger] = 0.0f;
    pad.gamepad.axes[kPadRightTrigger] = 1.0f;
    nextFrame();
    EXPECT_TRUE(heldControls().empty());
}

TEST_F(InputLayoutsTest, EveryGamepadCodeAnswersForItsOwnPositionOnAMappedPad) {
    open(1);
    script.joysticks[0].mapped = true;
    for (int button = 0; button < kGamepadButtons; ++button) {
        script.joysticks[0].gamepad = GamepadState{};
        script.joysticks[0].gamepad.buttons[button] = 1;
        nextFrame();
        // Every code is asked while one button is down, not just the matching one, so two
        // positions exchanged or answering together would be noticed.
        for (int other = 0; other < kGamepadButtons; ++other) {
            // The code changes without another frame in between: isPressed looks it up at each
            // call, while the state of the pad stays that of the last poll.
            layouts->layouts[kJoyLayout1].codes[kShield] = gamepadButtonCode(other);
            EXPECT_EQ(layouts->isPressed(kJoystick1, kShield), other == button)
                << "button " << button << " held, code " << gamepadButtonCode(other);
        }
    }
    struct AxisCase {
        int axis;
        float value;
        int code;
        bool held;
    };
    // A stick axis has two codes, the even one for the positive direction and the odd one for the
    // negative, from 300 and 301 for the left stick's x to 306 and 307 for the right stick's y. A
    // trigger has just one, 308 or 309. The values 0.5 and 0.49 stand on either side of the mark,
    // and 0.5 itself counts as held.
    const AxisCase cases[] = {
        {kPadLeftX, 0.5f, 300, true},         {kPadLeftX, 0.49f, 300, false},
        {kPadLeftX, -0.5f, 301, true},        {kPadLeftY, 1.0f, 302, true},
        {kPadLeftY, -1.0f, 303, true},        {kPadRightX, 1.0f, 304, true},
        {kPadRightX, -1.0f, 305, true},       {kPadRightY, 0.7f, 306, true},
        {kPadRightY, -0.7f, 307, true},       {kPadRightY, 0.7f, 307, false},
        {kPadLeftTrigger, 0.5f, 308, true},   {kPadLeftTrigger, 0.49f, 308, false},
        {kPadRightTrigger, 1.0f, 309, true},  {kPadRightTrigger, 1.0f, 308, false},
        {kPadLeftTrigger, -1.0f, 308, false},
    };
    for (const AxisCase& c : cases) {
        script.joysticks[0].gamepad = GamepadState{};
        script.joysticks[0].gamepad.axes[c.axis] = c.value;
        nextFrame();
        layouts->layouts[kJoyLayout1].codes[kShield] = c.code;
        EXPECT_EQ(layouts->isPressed(kJoystick1, kShield), c.held)
            << "axis " << c.axis << " at " << c.value << ", code " << c.code;
    }
    // The numbers between the kinds name nothing.
    script.joysticks[0].gamepad.buttons.fill(1);
    // With all positions pushed, a code that reached any of them by mistake would read as held.
    script.joysticks[0].gamepad.axes.fill(1.0f);
    nextFrame();
    // 199 and 299 come just before the codes of A and of the first stick direction, and 310 just
    // after the right trigger's, where a range that is one too wide would show.
    for (int code : {199, 215, 299, 310}) {
        layouts->layouts[kJoyLayout1].codes[kShield] = code;
        EXPECT_FALSE(layouts->isPressed(kJoystick1, kShield)) << "code " << code;
    }
}

// A player's own raw codes work on a mapped pad as on any other, and a
// position on a pad the window system does not map stands for the raw default.
TEST_F(InputLayoutsTest, EachKindOfCodeWorksOnEachKindOfPad) {
    open(2);
    script.joysticks[0].mapped = true;
    // A reference to the layout both joysticks are on, so the one change reaches the mapped pad
    // and the other alike.
    InputLayout& layout = layouts->layouts[kJoyLayout1];
    layout.codes[kFire] = 5;  // button 6
    script.joysticks[0].buttons[5] = 1;
    script.joysticks[1].buttons[5] = 1;
    nextFrame();
    EXPECT_EQ(heldControls(), (Held{{kJoystick1, kFire}, {kJoystick1 + 1, kFire}}));
    releaseEverything();
    // releaseEverything has cleared the flag, and without it the first joystick would be read as
    // an unmapped pad too.
    script.joysticks[0].mapped = true;
    script.joysticks[0].buttons[4] = 1;  // button 5, Shield's raw default
    script.joysticks[1].buttons[4] = 1;
    nextFrame();
    // Shield still has its default code, the left trigger. On the mapped pad that means the
    // trigger, which is at rest, so raw button 5 does nothing. On the other pad the same code
    // falls back to the raw button 5.
    EXPECT_EQ(heldControls(), (Held{{kJoystick1 + 1, kShield}}));
}

TEST_F(InputLayoutsTest, LayoutsKeepTheirKindAndTheKeyboardsTheirOwnLayouts) {
    open(0);
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        // The first two layouts are for keyboards and the remaining ones for joysticks. The kind
        // decides whether a code is looked up among the keys or on a joystick.
        EXPECT_EQ(layouts->layouts[layout].kind, layout < 2 ? kKeyboardLayout : kJoystickLayout)
            << layout;
    }
    EXPECT_EQ(layouts->layoutOf[kKeyboard1], 0);
    EXPECT_EQ(layouts->layoutOf[kKeyboard2], 1);
}

TEST_F(InputLayoutsTest, AStickDirectionIsHeldFromHalfWayOn) {
    struct Case {
        float value;
        bool positiveHeld;
        bool negativeHeld;
    };
    // Both directions turn at exactly half way: 0.5 and -0.5 are held, 0.49 and -0.49 are not. No
    // value holds both directions.
    const Case cases[] = {{0.0f, false, false}, {0.49f, false, false},  {0.5f, true, false},
                          {1.0f, true, false},  {-0.49f, false, false}, {-0.5f, false, true},
                          {-1.0f, false, true}};
    open(1);
    for (int axis = 0; axis < 4; ++axis) {
        for (const Case& c : cases) {
            releaseEverything();
            script.joysticks[0].axes[axis] = c.value;
            nextFrame();
            // Two codes for each axis, the positive direction first. The fourth axis, with index
            // 3, has kFirstAxisCode + 6 and kFirstAxisCode + 7.
            layouts->layouts[kJoyLayout1].codes[kFire] = kFirstAxisCode + 2 * axis;
            EXPECT_EQ(layouts->isPressed(kJoystick1, kFire), c.positiveHeld)
                << "axis " << axis + 1 << " at " << c.value << ", positive code";
            layouts->layouts[kJoyLayout1].codes[kFire] = kFirstAxisCode + 2 * axis + 1;
            EXPECT_EQ(layouts->isPressed(kJoystick1, kFire), c.negativeHeld)
                << "axis " << axis + 1 << " at " << c.value << ", negative code";
        }
    }
}

TEST_F(InputLayoutsTest, EachButtonCodeAnswersForItsOwnButton) {
    open(1);
    for (int button = 0; button < 10; ++button) {
        releaseEverything();
        script.joysticks[0].buttons[button] = 1;
        nextFrame();
        // A raw button's code is its index, so button 1 has code 0 and button 10 code 9. Trying
        // the ten codes against each button shows that none answers for another.
        for (int code = 0; code < 10; ++code) {
            layouts->layouts[kJoyLayout1].codes[kShield] = code;
            EXPECT_EQ(layouts->isPressed(kJoystick1, kShield), code == button)
                << "button " << button + 1 << " held, code " << code;
        }
    }
}

// Nothing assigned, and codes that a hand-edited file may hold but that no
// button or axis has, are never held, whatever the joystick does.
TEST_F(InputLayoutsTest, JoystickCodesThatNameNoInputAreNeverHeld) {
    // 10 is the first number past the ten buttons. The extremes of int are here because a lookup,
    // or a subtraction to find the axis, made before the range is checked would go out of bounds
    // or overflow.
    const int codes[] = {kNoInput, -2, 10, 12, 99, 108, 500, INT_MIN, INT_MAX};
    open(1);
    // Both ways are needed: a code taken for a stick direction by mistake would show just when the
    // sticks are pushed in that direction.
    for (float push : {1.0f, -1.0f}) {
        releaseEverything();
        script.joysticks[0].buttons.fill(1);
        script.joysticks[0].axes.fill(push);
        nextFrame();
        for (int code : codes) {
            layouts->layouts[kJoyLayout1].codes[kGunUp] = code;
            EXPECT_FALSE(layouts->isPressed(kJoystick1, kGunUp)) << "code " << code;
        }
    }
}

TEST_F(InputLayoutsTest, KeyCodesThatNameNoKeyAreNeverHeld) {
    open(0);
    // With every key down, a code that was wrapped or cut to some valid key would read as held.
    script.keys.fill(true);
    nextFrame();
    // kKeyCodeCount is one past the last key, the closest number that must be refused.
    for (int code : {-1, kKeyCodeCount, 500, INT_MIN, INT_MAX}) {
        layouts->layouts[0].codes[kFire] = code;
        EXPECT_FALSE(layouts->isPressed(kKeyboard1, kFire)) << "code " << code;
    }
    // The other side of that limit: the last key must still work, so the range check may not be
    // one too narrow.
    layouts->layouts[0].codes[kFire] = kKeyKeypadEnter;
    EXPECT_TRUE(layouts->isPressed(kKeyboard1, kFire)) << "the highest key";
}

TEST_F(InputLayoutsTest, ControllersAndControlsOutsideTheTablesAreNeverHeld) {
    open(8);
    script.keys.fill(true);
    for (JoystickState& joystick : script.joysticks) {
        joystick.buttons.fill(1);
    }
    nextFrame();
    // kControllerCount and kControlCount are the first numbers past their tables. The keys and
    // buttons are all down, so a false comes from the range check and not from an input at rest.
    for (int controller : {-1, kControllerCount, INT_MAX}) {
        EXPECT_FALSE(layouts->isPressed(controller, kFire)) << "controller " << controller;
    }
    for (int control : {-1, kControlCount, INT_MIN}) {
        EXPECT_FALSE(layouts->isPressed(kKeyboard1, control)) << "control " << control;
    }
    // A layout choice no screen should make still reads nothing out of bounds.
    for (int layout : {-1, kLayoutCount, 1000}) {
        // layoutOf can be set directly and is not checked when it is set, so isPressed has to
        // check the layout before it reads a code from it.
        layouts->layoutOf[kJoystick1] = layout;
        EXPECT_FALSE(layouts->isPressed(kJoystick1, kFire)) << "layout " << layout;
    }
    // The keyboards have no joystick to ask when given a joystick layout.
    layouts->layoutOf[kKeyboard1] = kJoyLayout1;
    // A keyboard has no device that a joystick code could be looked up on. Reckoning a joystick
    // number from controller 0 would give -2.
    EXPECT_FALSE(layouts->isPressed(kKeyboard1, kFire));
}

TEST_F(InputLayoutsTest, KeyboardLayoutsFollowTheirEditedCodes) {
    open(0);
    // Q is free in both default layouts, so what it holds below comes from this edit alone.
    layouts->layouts[0].codes[kShield] = 'Q';
    // The function keys have consecutive codes, so F5 is four after F1.
    layouts->layouts[1].codes[kShield] = kKeyF1 + 4;  // F5
    script.keys['Q'] = true;
    nextFrame();
    EXPECT_EQ(heldControls(), (Held{{kKeyboard1, kShield}}));
    releaseEverything();
    script.keys[kKeyF1 + 4] = true;
    nextFrame();
    EXPECT_EQ(heldControls(), (Held{{kKeyboard2, kShield}}));
    releaseEverything();
    // K was keyboard 1's default for Shield. The new code replaces it and is not added beside it.
    script.keys['K'] = true;
    nextFrame();
    EXPECT_TRUE(heldControls().empty()) << "the old key no longer holds the shield";
}

// Two joysticks may share a layout; one that changes layout reads the new one.
TEST_F(InputLayoutsTest, AJoystickReadsTheLayoutItIsGiven) {
    open(3);
    constexpr int kJoyLayout5 = kJoyLayout1 + 4;
    layouts->layoutOf[kJoystick1] = kJoyLayout5;
    layouts->layoutOf[kJoystick1 + 2] = kJoyLayout5;
    // The code 5, button 6, is given to JoyLayout5 alone. The first and third joysticks follow it,
    // while the second stays on JoyLayout1, where button 6 holds nothing.
    layouts->layouts[kJoyLayout5].codes[kFire] = 5;
    for (int j = 0; j < 3; ++j) {
        script.joysticks[j].buttons[5] = 1;
    }
    nextFrame();
    EXPECT_EQ(heldControls(), (Held{{kJoystick1, kFire}, {kJoystick1 + 2, kFire}}));
    releaseEverything();
    for (int j = 0; j < 3; ++j) {
        // Now the other way round: button 1 is Fire on JoyLayout1 but no longer on JoyLayout5, so
        // the two that changed must have left their old layout altogether.
        script.joysticks[j].buttons[0] = 1;
    }
    nextFrame();
    EXPECT_EQ(heldControls(), (Held{{kJoystick1 + 1, kFire}}))
        << "only the joystick left on JoyLayout1 fires with button 1";
}

TEST_F(InputLayoutsTest, JoysticksReadAsTheScreenPolledThemLastFrame) {
    open(1);
    script.joysticks[0].buttons[0] = 1;
    // A change in the script reaches the layouts through the poll at the end of a frame, so
    // presses and releases both show one frame later. Tests that forget nextFrame read the state
    // before their change.
    EXPECT_FALSE(layouts->isPressed(kJoystick1, kFire)) << "not polled yet";
    nextFrame();
    EXPECT_TRUE(layouts->isPressed(kJoystick1, kFire));
    script.joysticks[0].buttons[0] = 0;
    EXPECT_TRUE(layouts->isPressed(kJoystick1, kFire)) << "still the state of the last poll";
    nextFrame();
    EXPECT_FALSE(layouts->isPressed(kJoystick1, kFire));
}

TEST_F(InputLayoutsTest, ResettingALayoutBringsBackTheDefaultsOfItsColumn) {
    open(0);
    // Kept untouched as the source of the default codes, so the test need not list them.
    const cInputLayouts defaults(screen.get());
    applyFirstState(*layouts);
    // A second copy of the edited state, in which one layout after another is replaced by its
    // default. Comparing everything after each reset shows that the layout came back and that the
    // others, and the joysticks' choices, kept their edits.
    cInputLayouts expected(screen.get());
    applyFirstState(expected);
    // Both keyboards, the first joystick layout, one from the middle and the last one. Resets add
    // up, so after layout 2 the first three are at their defaults and the rest still edited.
    for (int layout : {0, 1, 2, 6, 9}) {
        layouts->resetLayout(layout);
        expected.layouts[layout] = defaults.layouts[layout];
        EXPECT_EQ(differences(expected, *layouts), "") << "after resetting layout " << layout;
    }
    // Indexes that name no layout change nothing.
    layouts->resetLayout(-1);
    layouts->resetLayout(kLayoutCount);
    EXPECT_EQ(differences(expected, *layouts), "");
}

}  // namespace
