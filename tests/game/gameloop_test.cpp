// The frame loop: its clock, the frames-per-second counter and the end of the
// program through the quit screen.
#include <gtest/gtest.h>

#include "core/gamemode.h"
#include "gamefixture.h"

namespace {

TEST_F(GameTest, StartsOnTheMainMenuWithThePointerShown) {
    startGame();
    EXPECT_EQ(game->mode, GameMode::MainMenu);
    EXPECT_TRUE(game->screen.pointerVisible);
    EXPECT_EQ(game->screen.width, 640);
    EXPECT_EQ(game->screen.height, 480);
    EXPECT_FALSE(game->showFps);
}

TEST_F(GameTest, FirstFrameSeesASmallStepNotTheLoadingTime) {
    script.clock = 250.0;  // as if loading had taken minutes
    startGame();
    EXPECT_EQ(script.clock, 0.0);
    ASSERT_TRUE(frame(0.016));
    EXPECT_DOUBLE_EQ(game->lastTime, 0.016);
    EXPECT_FLOAT_EQ(game->now, 0.016f);
}

TEST_F(GameTest, WindowSettingsComeFromTheSettingsFile) {
    startGame("[Graphics]\nScreenWidth = 800\nScreenHeight = 600\nShowFPS = 1\n");
    EXPECT_EQ(game->screen.width, 800);
    EXPECT_EQ(game->screen.height, 600);
    EXPECT_TRUE(game->showFps);
}

TEST_F(GameTest, AnEmptyWindowSizeIsCompletedAtFourToThree) {
    struct Case {
        const char* options;
        int width;
        int height;
    };
    const Case cases[] = {
        {"[Graphics]\nScreenWidth =\nScreenHeight = 600\n", 800, 600},
        {"[Graphics]\nScreenWidth = 1024\nScreenHeight =\n", 1024, 768},
        {"[Graphics]\nScreenWidth =\nScreenHeight =\n", 640, 480},
    };
    for (const Case& c : cases) {
        startGame(c.options);
        EXPECT_EQ(game->screen.width, c.width) << c.options;
        EXPECT_EQ(game->screen.height, c.height) << c.options;
        stopGame();
    }
}

TEST_F(WindowedGameTest, FpsShowsZeroForTwentyFramesThenChangesEveryTwentyFirst) {
    startGame("[Graphics]\nShowFPS = 1\n");
    for (int i = 0; i < 20; ++i) {
        frame(0.05);
        ASSERT_FLOAT_EQ(game->fps, 0.0f) << "frame " << i + 1;
    }
    frame(0.05);  // the 21st recomputes from the 20 before it
    EXPECT_NEAR(game->fps, 20.0f, 0.01f);
    // The recomputing frame adds nothing: 20 more frames at 0.1 s give 10 FPS on the 42nd.
    for (int i = 0; i < 20; ++i) {
        frame(0.1);
        ASSERT_NEAR(game->fps, 20.0f, 0.01f);
    }
    frame(0.1);
    EXPECT_NEAR(game->fps, 10.0f, 0.01f);
}

TEST_F(WindowedGameTest, FpsTextIsDrawnInGreenAtTheBottomLeft) {
    startGame("[Graphics]\nShowFPS = 1\n");
    frame();
    // The "0.0 FPS" caption covers the bottom left corner; look for its green.
    bool sawGreen = false;
    for (float x = -9.95f; x < -8.0f && !sawGreen; x += 0.02f) {
        for (float y = -7.28f; y < -7.05f && !sawGreen; y += 0.02f) {
            const auto rgb = pixelAt(x, y);
            sawGreen = rgb[1] > 200 && rgb[0] > 100 && rgb[0] < 160 && rgb[2] < 80;
        }
    }
    EXPECT_TRUE(sawGreen);
}

TEST_F(GameTest, QuitThenYesEndsTheLoop) {
    startGame();
    clickAt(0.0f, -6.0f);  // "Quit"
    ASSERT_EQ(game->mode, GameMode::QuitMenu);
    clickAt(0.0f, -5.0f);  // "Yes"
    ASSERT_EQ(game->mode, GameMode::Exit);
    EXPECT_FALSE(frame());
}

TEST_F(GameTest, QuitThenNoReturnsToTheMainMenu) {
    startGame();
    clickAt(0.0f, -6.0f);
    clickAt(0.0f, -6.0f);  // "No"
    EXPECT_EQ(game->mode, GameMode::MainMenu);
    EXPECT_TRUE(frame());
}

}  // namespace
