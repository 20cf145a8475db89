// The game's own generator of random numbers: every random choice of a round
// (the hills of the landscape, then the order of the tanks) is drawn from one
// generator seeded once at the round's start, so that the seed alone decides
// them on every machine and library. The round's seed is itself the next
// draw of a generator the game object seeds once at the game's start. The
// game object owns both; the terrain draws from the round's while it raises
// its hills.
#pragma once

#include <cstdint>

class cRandom {
public:
    explicit cRandom(std::uint32_t seed) : state(seed) {}

    // The next draw, uniform over 0 .. 2^31 - 1.
    std::uint32_t next();
    // A draw from 0 to count - 1 (the remainder of a draw); count must be above 0.
    int below(int count);

private:
    std::uint64_t state = 0;
};

// A seed from a clock reading in seconds: its whole milliseconds, 0 for a
// reading that does not fit.
std::uint32_t roundSeedFromClock(double seconds);
