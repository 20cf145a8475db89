/*
 * Measures back-to-back laps on a clock that never runs backwards.
 */
#include "platform/stopwatch.h"

cStopwatch::cStopwatch() : lapStart(std::chrono::steady_clock::now()) {}

double cStopwatch::lap() {
    const auto lapEnd = std::chrono::steady_clock::now();
    const std::chrono::duration<double> seconds = lapEnd - lapStart;
    // Reusing lapEnd loses no time between laps.
    lapStart = lapEnd;
    return seconds.count();
}
