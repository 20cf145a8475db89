// The wall clock, for the timed battle: how long frames really take to draw,
// whatever the game clock says. The game itself never reads it.
#pragma once

#include <chrono>

class cStopwatch {
public:
    // Starts running at once.
    cStopwatch();

    // Seconds since the last lap (or the start), and a new lap from now.
    double lap();

private:
    std::chrono::steady_clock::time_point lapStart = std::chrono::steady_clock::now();
};
