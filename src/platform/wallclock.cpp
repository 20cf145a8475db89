/*
 * Durations use the steady clock, which clock adjustments cannot turn back; seed and date read
 * system time.
 */
#include "platform/wallclock.h"

#include <chrono>

double wallClockSeconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceStart).count();
}

std::uint32_t seedFromWallClock() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // The cast keeps the low 32 bits, so values repeat after about 49.7 days.
    return static_cast<std::uint32_t>(milliseconds);
}

std::time_t calendarTimeNow() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}
