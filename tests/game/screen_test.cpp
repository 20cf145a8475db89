// The window object's view of the world: pointer position, line widths and
// the joysticks it polls.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gamefixture.h"

namespace {

TEST_F(GameTest, PointerMapsWindowPixelsToTheField) {
    startGame();
    script.moveMouse(0, 0);
    game->screen.endFrame();
    EXPECT_FLOAT_EQ(game->screen.pointerX, -10.0f);
    EXPECT_FLOAT_EQ(game->screen.pointerY, 7.5f);
    script.moveMouse(639, 479);
    game->screen.endFrame();
    EXPECT_FLOAT_EQ(game->screen.pointerX, 9.96875f);
    EXPECT_FLOAT_EQ(game->screen.pointerY, -7.46875f);
}

TEST_F(GameTest, PointerWaitsAtTheEdgeWhileTheMouseLeavesAWindow) {
    startGame();
    script.moveMouse(900, -50);
    game->screen.endFrame();
    EXPECT_FLOAT_EQ(game->screen.pointerX, 9.96875f);
    EXPECT_FLOAT_EQ(game->screen.pointerY, 7.5f);
    EXPECT_EQ(script.mouseX, 900) << "a window does not hold the mouse";
}

TEST_F(GameTest, HiddenPointerKeepsItsLastPosition) {
    startGame();
    script.moveMouse(320, 240);
    game->screen.endFrame();
    game->screen.pointerVisible = false;
    script.moveMouse(10, 10);
    game->screen.endFrame();
    EXPECT_FLOAT_EQ(game->screen.pointerX, 0.0f);
    EXPECT_FLOAT_EQ(game->screen.pointerY, 0.0f);
}

TEST_F(WindowedGameTest, LinesKeepTheirThicknessOnScreen) {
    startGame();
    const struct {
        int width;
        float lineWidth;
    } cases[] = {{640, 1.0f}, {699, 1.0f}, {700, 2.0f}, {1024, 2.0f}, {1100, 3.0f}, {1280, 3.0f}};
    for (const auto& c : cases) {
        game->screen.onWindowResize(c.width, c.width * 3 / 4);
        GLfloat lineWidth = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        EXPECT_EQ(lineWidth, c.lineWidth) << c.width;
    }
}

// The sky and a menu's background cover the view only where it is not
// shifted; a quake's shifted view shows a band they miss, which must not keep
// the frame before.
TEST_F(WindowedGameTest, UnderAnOpaqueLayerOnlyAShiftedViewHasItsColourCleared) {
    startGame();
    const struct {
        float shift;
        std::array<int, 3> pixel;
    } cases[] = {{0.0f, {255, 0, 0}}, {0.5f, {0, 0, 0}}, {0.0f, {255, 0, 0}}};
    for (const auto& c : cases) {
        glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
        game->screen.clear();
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        game->screen.setViewOffset(c.shift, 0.0f);
        game->screen.clearUnderOpaqueLayer();
        EXPECT_EQ(pixelAt(0.0f, 0.0f), c.pixel) << c.shift;
    }
}

TEST_F(GameTest, JoysticksPresentAtStartAreCountedAndPolled) {
    script.joysticksPresent = 2;
    script.joysticks[1].axes = {0.25f, -0.75f, 0.0f, 1.0f};
    script.joysticks[1].buttons[9] = 1;
    script.joysticks[2].buttons[0] = 1;  // not present: never polled
    startGame();
    EXPECT_EQ(game->screen.controllerCount, 4);
    game->screen.endFrame();
    EXPECT_FLOAT_EQ(game->screen.joystickAxis(1, 1), -0.75f);
    EXPECT_TRUE(game->screen.joystickButton(1, 9));
    EXPECT_FALSE(game->screen.joystickButton(0, 9));
    EXPECT_FALSE(game->screen.joystickButton(2, 0));
}

TEST_F(GameTest, EveryJoystickRecordStartsZeroed) {
    startGame();
    EXPECT_EQ(game->screen.controllerCount, 2);
    for (int j = 0; j < kMaxJoysticks; ++j) {
        for (int b = 0; b < kJoystickButtons; ++b) {
            EXPECT_FALSE(game->screen.joystickButton(j, b));
        }
        for (int a = 0; a < kJoystickAxes; ++a) {
            EXPECT_EQ(game->screen.joystickAxis(j, a), 0.0f);
        }
    }
}

// The screen keeps to "MaxFps" by sleeping after each frame for what is left
// of its share of a second; on the scripted clock it only says how long.
TEST_F(WindowedGameTest, FramesFasterThanMaxFpsAskToSleepForTheRestOfTheirShare) {
    const struct {
        const char* options;
        double frameTime;
        double sleep;
    } cases[] = {
        {"[Graphics]\nMaxFps = 50\n", 0.005, 0.015},
        {"[Graphics]\nMaxFps = 50\n", 0.025, 0.0},
        {"[Graphics]\nMaxFps = 0\n", 0.001, 0.0},
        {"[Graphics]\nMaxFps = 200\n", 0.001, 0.004},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options + std::to_string(c.frameTime));
        startGame(c.options);
        for (int i = 0; i < 3; ++i) {
            frame(c.frameTime);
            EXPECT_NEAR(script.sleepAsked, i == 0 ? 0.0 : c.sleep, 1e-9) << "after frame " << i;
            // The sleep would have taken its time.
            script.advance(script.sleepAsked);
        }
        stopGame();
    }
}

TEST_F(WindowedGameTest, MaxFpsLeftOutIsTheDisplaysRefreshRateOrSixty) {
    startGame("[Graphics]\nShowFPS = 0\n");
    const int refresh = game->screen.refreshRate();
    EXPECT_EQ(game->screen.maxFps(), refresh > 0 ? refresh : 60);
}

TEST_F(GameTest, AHeadlessGameNeverWaits) {
    startGame("[Graphics]\nMaxFps = 50\n");
    for (int i = 0; i < 3; ++i) {
        frame(0.001);
        EXPECT_EQ(script.sleepAsked, 0.0);
    }
}

}  // namespace
