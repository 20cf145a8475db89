// Pads the window system maps as gamepads, on a real game with scripted pads:
// a newcomer plays with the default layout by the pad's standard positions,
// the layout editor names those positions and takes them when pressed, and a
// damaged file of mappings is named once and left out.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/gamemode.h"
#include "entities/shell.h"
#include "gamefixture.h"
#include "menus/setcontrolsmenu.h"
#include "platform/inputlayouts.h"
#include "platform/joystickstate.h"
#include "roundsupport.h"
#include "support/manypadmappings.h"
#include "weapons/weapon.h"

namespace {

constexpr int kJoystick1 = 2;  // controllers
constexpr int kKeyboard2 = 1;
constexpr int kJoyLayout1 = 2;

float actionY(int control) {
    return 5.0f - 0.8f * static_cast<float>(control);
}

class GamepadTest : public GameTest {
protected:
    explicit GamepadTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}

    // Pad 0 plugged in, mapped or not, with nothing held.
    void startWithPad(bool mapped) {
        script.joysticksPresent = 1;
        script.identities[0] = "pad";
        pad().mapped = mapped;
        letGo();
        startGame();
    }

    JoystickState& pad() { return script.joysticks[0]; }
    GamepadState& gamepad() { return pad().gamepad; }
    // Everything let go; triggers at rest are all the way out.
    void letGo() {
        const bool mapped = pad().mapped;
        pad() = JoystickState{};
        pad().mapped = mapped;
        gamepad().axes[kPadLeftTrigger] = -1.0f;
        gamepad().axes[kPadRightTrigger] = -1.0f;
    }

    cSetControlsMenu* openEditor(int layout) {
        game->layoutToEdit = layout;
        game->menu = std::make_unique<cSetControlsMenu>(game.get(), layout);
        game->mode = GameMode::SetControls;
        frame();
        return dynamic_cast<cSetControlsMenu*>(game->menu.get());
    }

    // The pad is held through the click on the action, so the capture comes with it.
    void assignWhileHolding(int control, const std::function<void(GamepadState&)>& hold) {
        hold(gamepad());
        clickAt(-3.0f, actionY(control));
        letGo();
        frame();
    }

    // The pad held so for that many frames, then let go.
    void holdFor(int frames, const std::function<void(GamepadState&)>& hold) {
        hold(gamepad());
        for (int i = 0; i < frames; ++i) {
            frame();
        }
        letGo();
    }

    int shellsInFlight() const {
        int shells = 0;
        for (cEntity* entity : game->entities) {
            shells += dynamic_cast<cShell*>(entity) != nullptr ? 1 : 0;
        }
        return shells;
    }
};

TEST_F(GamepadTest, AMappedPadsDefaultLayoutDrivesTheTankAimsAndFires) {
    startWithPad(true);
    game->addPlayer(kJoystick1, "Player 1", {0.2f, 0.4f, 0.9f});
    game->addPlayer(kKeyboard2, "Player 2", {0.9f, 0.4f, 0.2f});
    game->menu = std::make_unique<cRoundStarter>(game.get());
    ASSERT_TRUE(runUntil([&] { return game->mode == GameMode::RoundPlay; }, 500, "the round"));
    cTank& tank = game->players[0]->tank;
    ASSERT_TRUE(runUntil([&] { return tank.onGround; }, 500, "the tank on the ground"));

    const float startX = tank.x;
    holdFor(25, [](GamepadState& g) { g.axes[kPadLeftX] = 1.0f; });
    EXPECT_GT(tank.x, startX) << "the left stick drives";
    const float startAngle = tank.gunAngle;
    holdFor(10, [](GamepadState& g) { g.axes[kPadRightX] = -1.0f; });
    EXPECT_GT(tank.gunAngle, startAngle) << "the right stick turns the gun to the left";
    const float startPower = tank.gunPower;
    holdFor(10, [](GamepadState& g) { g.axes[kPadRightY] = 1.0f; });
    EXPECT_GT(tank.gunPower, startPower) << "the right stick pushed up raises the power";

    ASSERT_TRUE(runUntil([&] { return tank.currentWeapon().ready(); }, 500, "the gun loaded"));
    ASSERT_EQ(shellsInFlight(), 0);
    gamepad().buttons[kPadA] = 1;
    frame();
    frame();
    EXPECT_EQ(shellsInFlight(), 1) << "A fires";
}

TEST(CodeNames, AMappedPadsPositionsAreShownByTheNamesPrintedOnIt) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {200, "A"},
        {201, "B"},
        {202, "X"},
        {203, "Y"},
        {204, "LB"},
        {205, "RB"},
        {206, "Back"},
        {207, "Start"},
        {208, "Guide"},
        {209, "Left Stick Button"},
        {210, "Right Stick Button"},
        {211, "D-pad Up"},
        {212, "D-pad Right"},
        {213, "D-pad Down"},
        {214, "D-pad Left"},
        {300, "Left Stick Right"},
        {301, "Left Stick Left"},
        {302, "Left Stick Up"},
        {303, "Left Stick Down"},
        {304, "Right Stick Right"},
        {305, "Right Stick Left"},
        {306, "Right Stick Up"},
        {307, "Right Stick Down"},
        {308, "LT"},
        {309, "RT"},
        {199, ""},
        {215, ""},
        {299, ""},
        {310, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cSetControlsMenu::codeName(kJoystickLayout, c.code), c.name) << "code " << c.code;
    }
}

// The default layout, as the editor shows it for each kind of pad.
TEST_F(GamepadTest, TheEditorShowsTheLayoutAsThePadsOnItReadIt) {
    struct Case {
        bool mapped;
        std::array<const char*, kControlCount> names;
    };
    const Case cases[] = {
        {true,
         {"A", "RB", "LB", "X", "LT", "Left Stick Left", "Left Stick Right", "Right Stick Left",
          "Right Stick Right", "Right Stick Up", "Right Stick Down"}},
        {false,
         {"Joy Button 1", "Joy Button 3", "Joy Button 2", "Joy Button 4", "Joy Button 5",
          "Joy Button 7", "Joy Button 8", "Joystick/Pad Left", "Joystick/Pad Right",
          "Joystick/Pad Up", "Joystick/Pad Down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapped ? "a mapped pad" : "a pad the window system does not map");
        startWithPad(c.mapped);
        cSetControlsMenu* editor = openEditor(kJoyLayout1);
        ASSERT_NE(editor, nullptr);
        for (int control = 0; control < kControlCount; ++control) {
            EXPECT_EQ(editor->shownCodeName(control), c.names[control]) << controlLabels[control];
        }
        stopGame();
    }
}

TEST_F(GamepadTest, PressingAPadsPositionAssignsItInTheEditor) {
    startWithPad(true);
    cSetControlsMenu* editor = openEditor(kJoyLayout1);
    ASSERT_NE(editor, nullptr);
    assignWhileHolding(kFire, [](GamepadState& g) { g.buttons[kPadB] = 1; });
    EXPECT_EQ(editor->shownCodeName(kFire), "B");

    // The d-pad and the sticks come in pairs, as a raw stick does.
    assignWhileHolding(kTankLeft, [](GamepadState& g) { g.buttons[kPadDpadLeft] = 1; });
    EXPECT_EQ(editor->shownCodeName(kTankLeft), "D-pad Left");
    EXPECT_EQ(editor->shownCodeName(kTankRight), "D-pad Right");
    assignWhileHolding(kGunDown, [](GamepadState& g) { g.axes[kPadLeftY] = -0.8f; });
    EXPECT_EQ(editor->shownCodeName(kGunDown), "Left Stick Down");
    EXPECT_EQ(editor->shownCodeName(kGunUp), "Left Stick Up");

    // A trigger counts once pulled, and a button on a control that had a
    // direction leaves its partner with nothing.
    assignWhileHolding(kGunUp, [](GamepadState& g) { g.axes[kPadRightTrigger] = 0.9f; });
    EXPECT_EQ(editor->shownCodeName(kGunUp), "RT");
    EXPECT_EQ(editor->shownCodeName(kGunDown), "<Undefined>");
    EXPECT_EQ(editor->waiting, cSetControlsMenu::kNotWaiting);

    clickAt(0.0f, -6.0f);  // "Done"
    ASSERT_EQ(game->mode, GameMode::Controllers);
    gamepad().buttons[kPadB] = 1;
    frame();
    EXPECT_TRUE(game->inputLayouts->isPressed(kJoystick1, kFire)) << "B fires now";
}

using WindowedGamepadTest = Windowed<GamepadTest>;

// The game reads the file from its settings folder, conf/ here, and the
// window system takes what passes the check without a word, up to the most
// mappings the game hands on.
TEST_F(WindowedGamepadTest, AMappingFileIsTakenWholeOrNamedOnceAndLeftOut) {
    constexpr const char* kMapping =
        "030000005e0400008e02000010010000,Pad,a:b0,b:b1,leftx:a0,dpup:h0.1,platform:Linux,\n";
    struct Case {
        const char* rule;
        std::string text;
        std::string output;
    };
    const Case cases[] = {
        {"sound lines, a comment and another system's line",
         std::string("# a comment\n") + kMapping + "xinput,Pad,a:b0,platform:Windows,\n", ""},
        {"one damaged line among them",
         std::string("# a comment\n") + kMapping + "not a mapping\nalso not a mapping\n",
         "WARNING: conf/gamecontrollerdb.txt line 3 is not a gamepad mapping; the file is "
         "ignored\n"},
        {"more pads than the game hands on", manyPadMappings(4100),
         "WARNING: conf/gamecontrollerdb.txt line 4097 is past the 4096 gamepad mappings the "
         "game takes; the rest of the file is ignored\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        startGame("", {{"gamecontrollerdb.txt", c.text}});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.output) << c.rule;
        stopGame();
    }
}

}  // namespace
