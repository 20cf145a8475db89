// Whole rounds between computer players on a real game: the players choose
// their targets, bracket them and end the round by themselves, whatever the
// frame rate.
#include <gtest/gtest.h>

#include <string>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "players/player.h"
#include "roundsupport.h"

namespace {

constexpr int kComputer = -1;
constexpr double kMostSimulatedSeconds = 600.0;

class ComputerRoundTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    // Two computer players in a game with these settings, played until the
    // score screen or for at most kMostSimulatedSeconds.
    void playOneRound(const std::string& options, int framesPerSecond) {
        startGame(options);
        game->addPlayer(kComputer, "Player 1", {1.0f, 0.0f, 0.0f});
        game->addPlayer(kComputer, "Player 2", {0.0f, 0.0f, 1.0f});
        game->menu = std::make_unique<cRoundStarter>(game.get());

        const double dt = 1.0 / framesPerSecond;
        const int mostFrames = static_cast<int>(kMostSimulatedSeconds * framesPerSecond);
        ASSERT_TRUE(runUntil([&] { return game->mode == GameMode::Score; }, mostFrames,
                             "the score screen", dt))
            << "no end after " << kMostSimulatedSeconds << " simulated seconds";
    }

    void expectTheRoundEndedWithAKill() {
        ASSERT_EQ(game->mode, GameMode::Score);
        const int kills = game->players[0]->killCount + game->players[1]->killCount;
        const int wrecks = game->players[0]->tank.destroyed + game->players[1]->tank.destroyed;
        EXPECT_GE(wrecks, 1);
        EXPECT_EQ(kills, wrecks) << "every wreck is someone's kill";
    }
};

TEST_P(ComputerRoundTest, TwoComputerPlayersEndARoundByThemselves) {
    ASSERT_NO_FATAL_FAILURE(playOneRound("", GetParam()));
    expectTheRoundEndedWithAKill();
}

// Gun powers whose lowest lies above the highest are put back to their
// defaults, so the computer players can still bracket their targets.
TEST_F(ComputerRoundTest, ComputerPlayersEndARoundWhoseGunPowersAreGivenTheWrongWayRound) {
    ASSERT_NO_FATAL_FAILURE(playOneRound("[Tank]\nGunPowerMin = 20\nGunPowerMax = 5\n", 30));
    expectTheRoundEndedWithAKill();
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ComputerRoundTest, ::testing::Values(20, 30, 60),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "FramesPerSecond";
                         });

}  // namespace
