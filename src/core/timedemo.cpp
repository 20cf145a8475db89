/*
 * Copies the options; run writes one line to standard error and returns 1.
 */
#include "core/timedemo.h"

#include <cstdio>

cTimedemo::cTimedemo(const TimedemoOptions& options) : options(options) {}

int cTimedemo::run() {
    std::fputs("tallowmere: --timedemo is not built yet\n", stderr);
    return 1;
}
