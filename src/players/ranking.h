// How a game's players stand: ranked by their total score, and the winners.
// The score screen shows the ranking, the winner screen the winners, and the
// simulation reports them; all of them stand the players by this one rule.
#pragma once

#include <memory>
#include <span>
#include <vector>

class cPlayer;

// The players of the table, highest total first; players with equal totals
// keep their player order. Empty entries of the table are passed over.
std::vector<cPlayer*> rankByTotal(std::span<const std::unique_ptr<cPlayer>> table);

// The players with the highest total, all of them when several share it, in
// player order; none when the table holds no player. The highest total may
// be below zero.
std::vector<cPlayer*> findWinners(std::span<const std::unique_ptr<cPlayer>> table);
