#include "players/ranking.h"

#include <algorithm>

#include "players/player.h"

std::vector<cPlayer*> rankByTotal(std::span<const std::unique_ptr<cPlayer>> table) {
    std::vector<cPlayer*> ranking;
    ranking.reserve(table.size());
    for (const std::unique_ptr<cPlayer>& entry : table) {
        if (entry == nullptr) {
            continue;
        }
        // Behind every total at least as high, so equal totals keep player order.
        const int total = entry->score;
        const auto place =
            std::find_if(ranking.begin(), ranking.end(),
                         [total](const cPlayer* ranked) { return ranked->score < total; });
        ranking.insert(place, entry.get());
    }
    return ranking;
}

// The ranking keeps equal totals in player order, so its leading run of the
// best total is the winners in player order.
std::vector<cPlayer*> findWinners(std::span<const std::unique_ptr<cPlayer>> table) {
    std::vector<cPlayer*> winners = rankByTotal(table);
    if (!winners.empty()) {
        const int best = winners.front()->score;
        const auto others = std::find_if(winners.begin(), winners.end(),
                                         [best](const cPlayer* p) { return p->score != best; });
        winners.erase(others, winners.end());
    }
    return winners;
}
