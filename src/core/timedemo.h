// tallowmere --timedemo: one fixed, heavy battle between eight computer
// players in the real window, from a fixed seed and a fixed frame time, drawn
// as fast as buffer swapping allows. The same frames are drawn in every run;
// only their timing differs, and that is what it prints.
#pragma once

#include "core/commandline.h"

class cTimedemo {
public:
    explicit cTimedemo(const TimedemoOptions& options);

    // Plays and times the battle; returns the program's exit status.
    int run();

private:
    TimedemoOptions options;
};
