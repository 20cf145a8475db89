// A whole game between four computer players, from the main menu's "Start
// Game" through every round, score screen and shop to the winner screen and
// back to the main menu, at a coarse frame rate.
#include <gtest/gtest.h>

#include <vector>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "menus/playermenu.h"
#include "players/aiplayer.h"
#include "support/boundedwait.h"

namespace {

constexpr double kCoarseFrame = 1.0 / 20.0;
// Shells that destroy with a near hit and come every second keep each round
// short; everything else plays by the shipped rules.
const char* const kOptions = R"([Shell]
BlastSize = 1.0
Damage = 100.0
CooldownTime = 1.0
)";
constexpr int kPlayers = 4;
constexpr int kRounds = 5;  // the rounds box's first choice
// A round between computers ends well within this; the guard only stops a hang.
constexpr double kMostSimulatedSeconds = kRounds * 600.0;

// Where the player selection's widgets stand: the '+' of a row, the right
// arrow of its type box, and "Start!".
constexpr float kAddX = -8.5f;
constexpr float kTypeRightX = 3.35f;
constexpr float kStartY = -5.0f;

float rowY(int row) {
    return 3.5f - 0.8f * static_cast<float>(row);
}

class WholeGameTest : public GameTest {
protected:
    // The modes the game went through, each once for every stay in it.
    std::vector<int> modesUntilMainMenu() {
        std::vector<int> visited{game->mode};
        const int mostFrames = static_cast<int>(kMostSimulatedSeconds / kCoarseFrame);
        const auto frameNotingModes = [&] {
            EXPECT_TRUE(frame(kCoarseFrame));
            if (game->mode != visited.back()) {
                visited.push_back(game->mode);
                noteEntry();
            }
        };
        EXPECT_TRUE(stepUntil([&] { return game->mode == GameMode::MainMenu; }, frameNotingModes,
                              mostFrames, "the game to end on the main menu"));
        return visited;
    }
    void noteEntry() {
        if (game->mode == GameMode::RoundStart) {
            roundsStarted.push_back(game->round);
        } else if (game->mode == GameMode::Shop) {
            playersInShop.push_back(game->playerCount);
        } else if (game->mode == GameMode::Winner) {
            playersAtTheEnd = game->playerCount;
        }
    }

    std::vector<int> roundsStarted;
    std::vector<int> playersInShop;
    int playersAtTheEnd = 0;
};

TEST_F(WholeGameTest, FourComputersPlayFiveRoundsWithShopsBetweenAndTheGameEndsOnTheMainMenu) {
    startGame(kOptions);
    clickAt(0.0f, -4.0f);  // "Start Game"
    ASSERT_EQ(game->mode, GameMode::PlayerSelect);
    for (int row = 0; row < kPlayers; ++row) {
        clickAt(kAddX, rowY(row));
        clickAt(kTypeRightX, rowY(row));  // "Human" becomes "Computer"
    }
    clickAt(0.0f, kStartY);
    ASSERT_EQ(game->mode, GameMode::RoundStart);
    ASSERT_EQ(game->playerCount, kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_NE(dynamic_cast<cAIPlayer*>(game->players[i].get()), nullptr) << "player " << i;
    }
    EXPECT_FALSE(game->humanPresent);
    EXPECT_EQ(game->roundCount, kRounds);
    roundsStarted.push_back(game->round);

    const std::vector<int> visited = modesUntilMainMenu();

    std::vector<int> expected{GameMode::RoundStart};
    for (int round = 1; round <= kRounds; ++round) {
        expected.insert(expected.end(), {GameMode::RoundPlay, GameMode::RoundEnd, GameMode::Score});
        if (round < kRounds) {
            expected.insert(expected.end(), {GameMode::Shop, GameMode::RoundStart});
        }
    }
    expected.insert(expected.end(), {GameMode::Winner, GameMode::MainMenu});
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(roundsStarted, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(playersInShop, (std::vector<int>(kRounds - 1, kPlayers)));
    EXPECT_EQ(playersAtTheEnd, kPlayers);
    EXPECT_EQ(game->playerCount, 0) << "the winner screen ends the game";
    EXPECT_TRUE(game->entities.empty());
}

}  // namespace
