#include "platform/framepacer.h"

#include <algorithm>

void cFramePacer::setMaxFps(int framesPerSecond) {
    limit = std::max(framesPerSecond, 0);
    period = limit > 0 ? 1.0 / limit : 0.0;
    onBeat = false;
}

double cFramePacer::waitAfterFrame(double now) {
    if (limit == 0) {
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
