// Whole simulated games on the real game object: one seed plays the same
// games every time, a game between computers ends with a winner and every
// round counted, a round nobody can end is cut short at the limit, and a
// window that draws every frame plays the very same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "modes/simulation.h"
#include "support/scratchfolder.h"

namespace {

// Computer players that can never fire again once the round has begun.
const char* const kNobodyFires = R"([Shell]
CooldownTime = 100000.0
[Nuke]
CooldownTime = 100000.0
[Missile]
CooldownTime = 100000.0
[Mirv]
CooldownTime = 100000.0
[MachineGun]
CooldownTime = 100000.0
)";

// The game's folder: the shipped data, and a settings file when one is given.
class SimulatedGameTest : public ::testing::Test {
protected:
    SimulatedGameTest() {
        std::filesystem::create_directory(folder.path / "conf");
        std::filesystem::create_directory_symlink(TALLOWMERE_DATA_DIR, folder.path / "data");
        std::filesystem::current_path(folder.path);
    }
    void writeSettings(const std::string& text) {
        std::ofstream(folder.path / "conf" / "options.ini") << text;
    }

    static GameResult play(const SimulationOptions& options, std::uint32_t seed,
                           eScreenMode screenMode = eScreenMode::Headless) {
        return cSimulation(options, screenMode).playGame(1, seed);
    }
    // The line without the figures that belong to the machine.
    static std::string resultsOf(const GameResult& result) {
        const std::string line = cSimulation::resultLine(result);
        return line.substr(0, line.find(" | "));
    }

    ScratchFolder folder{"tallowmere-simulation"};
};

TEST_F(SimulatedGameTest, OneSeedPlaysTheSameGameEveryTimeAndAnotherSeedAnotherGame) {
    const SimulationOptions options;
    const std::string first = resultsOf(play(options, 2024));
    EXPECT_EQ(resultsOf(play(options, 2024)), first);
    EXPECT_NE(resultsOf(play(options, 2025)), first);
    EXPECT_EQ(first.rfind("game 1 seed 2024: ", 0), 0u) << first;
}

TEST_F(SimulatedGameTest, FourComputersPlayFiveRoundsToAWinnerWithEveryRoundCounted) {
    const SimulationOptions options;  // 4 players, 5 rounds
    const GameResult result = play(options, 77);
    EXPECT_EQ(result.roundsPlayed, 5);
    EXPECT_EQ(result.roundsCutShort, 0);
    ASSERT_EQ(result.players.size(), 4u);
    // Between rounds only the tanks are left in the world.
    EXPECT_EQ(result.entitiesAtRoundEnds, std::vector<int>(5, 4));
    ASSERT_FALSE(result.winners.empty());
    int best = result.players.front().score;
    int kills = 0;
    for (const PlayerResult& player : result.players) {
        best = std::max(best, player.score);
        kills += player.kills;
        // Every round pays 10 on top of what kills and survival earn.
        EXPECT_GE(player.money, 5 * 10) << player.name;
    }
    for (const std::string& winner : result.winners) {
        const auto standing = std::find_if(result.players.begin(), result.players.end(),
                                           [&](const PlayerResult& p) { return p.name == winner; });
        ASSERT_NE(standing, result.players.end()) << winner;
        EXPECT_EQ(standing->score, best) << winner;
    }
    // In each round at least two of the four tanks are destroyed, most by someone else.
    EXPECT_GE(kills, 5);
    EXPECT_DOUBLE_EQ(result.simulatedSeconds, result.frames * options.step);
}

TEST_F(SimulatedGameTest, ARoundNobodyCanEndIsCutShortAtTheLimit) {
    writeSettings(kNobodyFires);
    SimulationOptions options;
    options.players = 2;
    options.rounds = 2;
    options.roundLimit = 20.0;
    const GameResult result = play(options, 5);
    EXPECT_EQ(result.roundsPlayed, 2);
    EXPECT_EQ(result.roundsCutShort, 2);
    // Both tanks outlive both rounds: a tie, 100 points a round each.
    ASSERT_EQ(result.players.size(), 2u);
    for (const PlayerResult& player : result.players) {
        EXPECT_EQ(player.score, 200) << player.name;
        EXPECT_EQ(player.kills, 0) << player.name;
    }
    EXPECT_EQ(result.winners.size(), 2u);
    // Each round lasts its 20 seconds and one frame more, and nothing else is long.
    EXPECT_LT(result.simulatedSeconds, 2 * 20.0 + 30.0);
    EXPECT_GE(result.simulatedSeconds, 2 * 20.0);
}

TEST_F(SimulatedGameTest, AWindowThatDrawsEveryFramePlaysTheSameGameAsNoWindow) {
    SimulationOptions options;
    options.players = 2;
    options.rounds = 1;
    const std::string headless = resultsOf(play(options, 31));
    EXPECT_EQ(resultsOf(play(options, 31, eScreenMode::Window)), headless);
}

// Each round's seed is the next draw of the game's own generator, never a
// result of how long the rounds before it took, so a long game does not
// settle into a few rounds played over and over, and two game seeds never
// come to play the same rounds.
TEST_F(SimulatedGameTest, TheLastRoundsOfALongGameRepeatNoPairOfSeedsAndDifferByGame) {
#ifdef TALLOWMERE_SANITIZED
    GTEST_SKIP() << "300-round games are played in the plain build only";
#endif
    SimulationOptions options;
    options.players = 2;
    options.rounds = 300;
    constexpr std::size_t kLastRounds = 100;
    std::vector<std::set<std::pair<std::uint32_t, std::uint32_t>>> lastPairs;
    for (const std::uint32_t seed : {2u, 777u}) {
        SCOPED_TRACE(seed);
        const GameResult result = play(options, seed);
        const std::vector<std::uint32_t>& seeds = result.roundSeeds;
        ASSERT_EQ(seeds.size(), 300u);
        std::set<std::pair<std::uint32_t, std::uint32_t>> pairs;
        for (std::size_t round = seeds.size() - kLastRounds; round + 1 < seeds.size(); ++round) {
            const bool unseen = pairs.insert({seeds[round], seeds[round + 1]}).second;
            EXPECT_TRUE(unseen) << "rounds " << round + 1 << " and " << round + 2
                                << " were played before";
        }
        lastPairs.push_back(pairs);
    }
    for (const auto& pair : lastPairs[0]) {
        EXPECT_EQ(lastPairs[1].count(pair), 0u)
            << "both games played " << pair.first << ", " << pair.second;
    }
}

TEST_F(SimulatedGameTest, TheFileOfResultsHoldsEveryGame) {
    SimulationOptions options;
    options.players = 3;
    options.rounds = 1;
    const GameResult first = play(options, 1);
    GameResult second = first;
    second.game = 2;
    second.players.front().name = "Quote \" and \\ back";
    const std::string json = cSimulation::resultsJson({first, second});
    EXPECT_EQ(json.rfind("{\"games\": [\n", 0), 0u);
    EXPECT_NE(json.find("\"game\": 1, \"seed\": 1, \"rounds\": 1,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"game\": 2,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"name\": \"Quote \\\" and \\\\ back\""), std::string::npos) << json;
}

}  // namespace
