// The time of day and a stopwatch, for the program modes that report how long
// they took in real time (the game itself runs on the screen's clock) and for
// a seed taken from the moment a run starts.
#pragma once

#include <cstdint>
#include <ctime>

// Seconds on a clock that only ever moves forward, from an arbitrary start.
double wallClockSeconds();

// The milliseconds of the time of day, folded into 32 bits: a different seed
// for every run that is not started in the same millisecond.
std::uint32_t seedFromWallClock();

// The calendar time now, for names that tell when something happened.
std::time_t calendarTimeNow();
