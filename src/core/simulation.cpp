/*
 * Copies the options; run writes one line to standard error and returns 1.
 */
#include "core/simulation.h"

#include <cstdio>

cSimulation::cSimulation(const SimulationOptions& options) : options(options) {}

int cSimulation::run() {
    std::fputs("tallowmere: --simulate is not built yet\n", stderr);
    return 1;
}
