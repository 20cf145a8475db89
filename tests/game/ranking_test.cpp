// How the players of a game stand: ranked by their totals, and the winners.
// The score screen, the winner screen and the simulation all take them from
// here, so the rule is shown once on plain tables of totals.
#include "players/ranking.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "gamefixture.h"
#include "players/aiplayer.h"
#include "players/player.h"

namespace {

class RankingTest : public GameTest {
protected:
    void SetUp() override { startGame(); }

    // A table of players with these totals; no total leaves the entry empty.
    std::array<std::unique_ptr<cPlayer>, kMaxPlayers> tableOf(
        const std::vector<std::optional<int>>& totals) {
        std::array<std::unique_ptr<cPlayer>, kMaxPlayers> table;
        for (size_t i = 0; i < totals.size() && i < table.size(); ++i) {
            if (totals[i].has_value()) {
                table[i] = std::make_unique<cAIPlayer>(game.get(), static_cast<int>(i));
                table[i]->score = *totals[i];
            }
        }
        return table;
    }
};

std::vector<int> indicesOf(const std::vector<cPlayer*>& players) {
    std::vector<int> indices;
    for (const cPlayer* player : players) {
        indices.push_back(player->index);
    }
    return indices;
}

TEST_F(RankingTest, PlayersRankByTotalEqualTotalsInPlayerOrderAndAllWhoShareTheBestWin) {
    struct Case {
        const char* rule;
        std::vector<std::optional<int>> totals;
        std::vector<int> ranking;  // player indices, best first
        std::vector<int> winners;  // player indices
    };
    const Case cases[] = {
        {"one player ranks first and wins", {250}, {0}, {0}},
        {"the highest total wins alone", {100, 300, 200}, {1, 2, 0}, {1}},
        {"a shared best total is a tie in player order", {100, 300, 300}, {1, 2, 0}, {1, 2}},
        {"equal totals below the top keep player order", {50, 400, 50, 50}, {1, 0, 2, 3}, {1}},
        {"everyone level: all win", {0, 0, 0}, {0, 1, 2}, {0, 1, 2}},
        {"below zero the least negative wins", {-150, -50, -100, -50}, {1, 3, 2, 0}, {1, 3}},
        {"a zero total beats negative ones", {-50, 0, -10}, {1, 2, 0}, {1}},
        {"eight players", {0, 0, 0, 0, 0, 0, 0, 5}, {7, 0, 1, 2, 3, 4, 5, 6}, {7}},
        {"empty entries are passed over", {std::nullopt, 100, std::nullopt, 200}, {3, 1}, {3}},
        {"no players: no ranking and no winner", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto table = tableOf(c.totals);
        EXPECT_EQ(indicesOf(rankByTotal(table)), c.ranking);
        EXPECT_EQ(indicesOf(findWinners(table)), c.winners);
    }
}

}  // namespace
