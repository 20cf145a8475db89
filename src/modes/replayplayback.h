// Plays a replay into a game object: the game is set up as the replay's
// "Start!" left it, and then every frame takes its clock reading, its round
// seeds and its human players' controls from the replay instead of the
// devices. After each frame the game's state checksum is compared with the
// recorded one; the first difference puts the playback out of step. The
// replay mode drives it, in the window or headless.
#pragma once

#include <cstdint>

#include "core/framefeed.h"
#include "platform/replayfile.h"
#include "platform/replayframes.h"

class cReplayPlayback : public cFrameFeed {
public:
    // The replay outlives the playback.
    explicit cReplayPlayback(const cReplayFile& replay);

    // Adds the line-up, sets the rounds and starts the first round, with this
    // playback as the game's feed.
    void begin(cGameCore& game);

    double frameClock(const cGameCore& game, double deviceReading) override;
    void frameStarted(cGameCore& game) override;
    void frameEnded(cGameCore& game) override;
    std::uint32_t roundSeed(const cGameCore& game, std::uint32_t drawn) override;

    // Every recorded frame has been played.
    bool finished() const { return !readable || frame >= frames.frameCount(); }
    // The game time the next frame moves the game on by.
    double nextFrameTime(const cGameCore& game) const;
    std::size_t framesPlayed() const { return frame; }

    // Where the game first left the recorded one: the frame (counted from 1)
    // and the round it was in.
    bool outOfStep = false;
    std::size_t stepFrame = 0;
    int stepRound = 0;

private:
    void fallOutOfStep(const cGameCore& game);

    const cReplayFile& replay;
    cReplayFrames frames;
    ReplayFrame current;  // the frame to play next
    bool readable = false;
    ReplayChecksum pendingChecksum;  // the first not yet compared
    bool checksumPending = false;
    std::size_t frame = 0;  // frames played so far
    std::size_t nextSeed = 0;
};
