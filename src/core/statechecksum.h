// A checksum of everything a game has come to: the mode and round, the clock,
// every player's score, money and kills, every tank, the ground and the world
// list's length without its sounds (how long a sound stays depends on which
// recordings the viewer has). Two runs of a game agree on it frame by frame
// exactly when they played the same game; replays are checked against it.
#pragma once

#include <cstdint>

class cGameCore;

std::uint64_t gameStateChecksum(const cGameCore& game);
