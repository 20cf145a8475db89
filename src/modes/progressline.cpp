#include "modes/progressline.h"

#include <unistd.h>

#include <cstdio>

#include "platform/wallclock.h"

namespace {

// Back to the line's start, and the line cleared.
constexpr const char* kClearLine = "\r\033[K";

}  // namespace

cProgressLine::cProgressLine() : cProgressLine(isatty(STDERR_FILENO) == 1) {}

cProgressLine::cProgressLine(bool shown) : shown(shown), started(wallClockSeconds()) {}

void cProgressLine::show(int gamesDone, int games, int roundsDone, double simulatedSeconds) {
    if (!shown) {
        return;
    }
    const double now = wallClockSeconds();
    if (onScreen && now - lastDrawn < kRedrawAfter) {
        return;
    }
    const double wall = now - started;
    std::fprintf(stderr, "%sgames %d/%d, rounds %d, %.0f simulated s, %.0fx real time", kClearLine,
                 gamesDone, games, roundsDone, simulatedSeconds,
                 wall > 0.0 ? simulatedSeconds / wall : 0.0);
    std::fflush(stderr);
    onScreen = true;
    lastDrawn = now;
}

void cProgressLine::erase() {
    if (!onScreen) {
        return;
    }
    std::fputs(kClearLine, stderr);
    std::fflush(stderr);
    onScreen = false;
}
