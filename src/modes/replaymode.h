// tallowmere --replay FILE: shows a recorded game again, in the window at the
// recorded speed (Space pauses and resumes, Right Arrow held plays four times
// as fast, Escape ends), or headless as fast as it goes, printing the same
// line as the simulation. A replay that cannot be read, or that the game no
// longer plays the same way, is refused with one line.
#pragma once

#include <string>
#include <utility>

#include "modes/commandline.h"
#include "modes/simulation.h"

class cGameCore;
class cReplayFile;
class cReplayPlayback;

class cReplayMode {
public:
    // Exit statuses beside 0: a replay the game left (out of step), and a
    // file that is no replay of this version.
    static constexpr int kOutOfStepStatus = 1;
    static constexpr int kUnreadableStatus = 2;

    explicit cReplayMode(ReplayOptions options) : options(std::move(options)) {}

    int run();

    // Plays the replay headless to its end; the game's figures as the
    // simulation gives them, and whether every checksum matched.
    static GameResult playHeadless(const cReplayFile& replay, cReplayPlayback& playback);

private:
    int showInWindow(const cReplayFile& replay);
    int reportStep(const cReplayPlayback& playback) const;
    void reportUnwritable() const;

    ReplayOptions options;
};
