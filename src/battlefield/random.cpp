#include "battlefield/random.h"

#include <cassert>
#include <cmath>

// SplitMix64: every seed, 0 included, starts a long stream of well-mixed
// draws, and each draw is a few integer operations.
std::uint32_t cRandom::next() {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    mixed ^= mixed >> 31;
    return static_cast<std::uint32_t>(mixed >> 33);
}

int cRandom::below(int count) {
    assert(count > 0 && "a draw needs at least one outcome");
    return static_cast<int>(next() % static_cast<std::uint32_t>(count));
}

std::uint32_t roundSeedFromClock(double seconds) {
    const double milliseconds = std::trunc(seconds * 1000.0);
    constexpr double kLargestKept = 9.0e18;  // still fits the integer it goes through
    if (!(std::fabs(milliseconds) < kLargestKept)) {
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<long long>(milliseconds));
}
