// tallowmere --simulate: games between computer players on the real game
// object, with no window and no sound device, as fast as the processor
// allows. The clock is stepped by a fixed frame time, so one seed, step and
// set of options gives the same games every time.
#pragma once

#include "core/commandline.h"

class cSimulation {
public:
    explicit cSimulation(const SimulationOptions& options);

    // Plays every game and prints a line for each (and the JSON file when
    // asked); returns the program's exit status.
    int run();

private:
    SimulationOptions options;
};
