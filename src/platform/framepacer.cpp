#include "platform/framepacer.h"

#include <algorithm>

namespace {

// A swap that took this share of a beat or more waited for the display; a
// swap that only copies the picture (a software renderer's) takes less.
constexpr double kHeldSwapShare = 0.5;

}  // namespace

void cFramePacer::setMaxFps(int framesPerSecond) {
    limit = std::max(framesPerSecond, 0);
    period = limit > 0 ? 1.0 / limit : 0.0;
    onBeat = false;
}

double cFramePacer::waitAfterFrame(double swapStart, double now) {
    if (limit == 0) {
        return 0.0;
    }
    if (now - swapStart >= kHeldSwapShare * period) {
        due = now + period;
        onBeat = true;
        return 0.0;
    }
    if (!onBeat || now > due + period) {
        due = now;
        onBeat = true;
    }
    const double wait = std::max(due - now, 0.0);
    due += period;
    return wait;
}
