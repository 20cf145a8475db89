// Moving between the main, quit and options screens, and what "Apply" does to
// the window.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "menus/mainmenu.h"
#include "menus/optionmenu.h"
#include "menus/quitmenu.h"
#include "platform/assetslots.h"

namespace {

// Right arrow of a box of width 4 and size 0.6 centred at x = 3.
constexpr float kRightArrowX = 3.0f + 2.0f + 0.3f;
// The heights of the two option boxes. Their right arrows share one x, so a test picks a box by y
// alone.
constexpr float kResolutionY = 1.0f;
constexpr float kScreenModeY = 0.0f;

// Null when another screen is current, because the cast fails, so a test can ask which screen is
// open. The menu object belongs to the game and is replaced when the screen changes; fetch it
// again after a click instead of keeping the pointer.
cOptionMenu* optionMenu(cGameCore& game) {
    return dynamic_cast<cOptionMenu*>(game.menu.get());
}

TEST_F(GameTest, MainMenuButtonsLeadToTheirScreens) {
    startGame();
    clickAt(0.0f, -5.0f);  // "Options"
    EXPECT_EQ(game->mode, GameMode::Options);
    EXPECT_NE(optionMenu(*game), nullptr);

    // The screens share button places: (0, -5) is "Options" on the main menu and "Apply" here,
    // while (0, -6) is "Back" here and "Quit" there. A click therefore means something only once
    // the screen before it has been checked.
    clickAt(0.0f, -6.0f);  // "Back"
    EXPECT_EQ(game->mode, GameMode::MainMenu);
    EXPECT_NE(dynamic_cast<cMainMenu*>(game->menu.get()), nullptr);

    clickAt(0.0f, -6.0f);  // "Quit"
    EXPECT_EQ(game->mode, GameMode::QuitMenu);
    EXPECT_NE(dynamic_cast<cQuitMenu*>(game->menu.get()), nullptr);
}

TEST_F(GameTest, StartGameEntersPlayerSelectionWithRoundZero) {
    startGame();
    // A leftover round from an earlier game, so that the 0 below has to come from the click.
    game->round = 3;
    clickAt(0.0f, -4.0f);
    EXPECT_EQ(game->mode, GameMode::PlayerSelect);
    EXPECT_EQ(game->round, 0);
    EXPECT_TRUE(frame());  // the blank screen keeps running
}

TEST_F(GameTest, OptionsShowTheCurrentWindow) {
    struct Case {
        const char* options;
        int resolution;
    };
    // Two cases share the width 1280 and differ in height, so a match on width alone would fail
    // one of them. A size that is not in the list selects entry 0.
    const Case cases[] = {
        {"", 0},
        {"[Graphics]\nScreenWidth = 1280\nScreenHeight = 1024\n", 4},
        {"[Graphics]\nScreenWidth = 1280\nScreenHeight = 960\n", 3},
        {"[Graphics]\nScreenWidth = 900\nScreenHeight = 700\n", 0},  // unlisted height
    };
    for (const Case& c : cases) {
        startGame(c.options);
        clickAt(0.0f, -5.0f);
        ASSERT_NE(optionMenu(*game), nullptr);
        EXPECT_EQ(optionMenu(*game)->resolutionBox.selected, c.resolution) << c.options;
        EXPECT_EQ(optionMenu(*game)->screenModeBox.selected, cOptionMenu::kWindowedChoice);
        stopGame();
    }
}

TEST_F(WindowedGameTest, ApplyResizesAWindowInPlace) {
    startGame();
    clickAt(0.0f, -5.0f);
    // The generation goes up when the window is rebuilt, so an equal number after "Apply" means
    // that the same window was resized.
    const int generation = game->screen.windowGeneration();
    clickAt(kRightArrowX, kResolutionY);  // 800 x 600
    ASSERT_EQ(optionMenu(*game)->resolutionBox.selected, 1);
    clickAt(0.0f, -5.0f);  // "Apply"
    EXPECT_EQ(game->mode, GameMode::Options);
    EXPECT_EQ(game->screen.width, 800);
    EXPECT_EQ(game->screen.height, 600);
    EXPECT_FALSE(game->screen.fullscreen);
    EXPECT_EQ(game->screen.windowGeneration(), generation);
}

TEST_F(WindowedGameTest, ApplyWithTheCurrentModeChangesNothing) {
    startGame();
    clickAt(0.0f, -5.0f);
    const int generation = game->screen.windowGeneration();
    // The second click at this place lands on "Apply", as the options screen is now open; nothing
    // was chosen in between.
    clickAt(0.0f, -5.0f);
    EXPECT_EQ(game->screen.windowGeneration(), generation);
    EXPECT_EQ(game->screen.width, 640);
    EXPECT_EQ(optionMenu(*game)->resolutionBox.selected, 0);
}

TEST_F(WindowedGameTest, FullScreenRebuildsTheWindowAndReloadsEveryPicture) {
    startGame();
    // Keeps the pixels as well as the texture's name: an unchanged name does not show that the
    // picture is still behind it after the rebuild.
    const auto logoBefore = textureContents(kTextureLogo);
    const unsigned int logoName = game->screen.textureIds[kTextureLogo];
    EXPECT_TRUE(game->screen.isSystemPointerHidden()) << "only the game's own pointer shows";
    clickAt(0.0f, -5.0f);
    const int generation = game->screen.windowGeneration();

    clickAt(kRightArrowX, kScreenModeY);  // "Windowed" steps on to "Fullscreen"
    ASSERT_EQ(optionMenu(*game)->screenModeBox.selected, cOptionMenu::kFullscreenChoice);
    clickAt(0.0f, -5.0f);
    EXPECT_EQ(game->screen.windowGeneration(), generation + 1);
    EXPECT_TRUE(game->screen.fullscreen);
    EXPECT_EQ(game->screen.textureIds[kTextureLogo], logoName);
    EXPECT_EQ(textureContents(kTextureLogo), logoBefore);
    EXPECT_TRUE(game->screen.isSystemPointerHidden()) << "also over the rebuilt window";
    EXPECT_TRUE(frame());

    // And back to a window: rebuilt once more.
    clickAt(kRightArrowX, kScreenModeY);
    // The arrow clicked just before has to lead from "Fullscreen" round to "Windowed", so this
    // "Apply" rebuilds the window a second time, hence generation + 2.
    clickAt(0.0f, -5.0f);
    EXPECT_EQ(game->screen.windowGeneration(), generation + 2);
    EXPECT_FALSE(game->screen.fullscreen);
    EXPECT_EQ(textureContents(kTextureLogo), logoBefore);
}

}  // namespace
