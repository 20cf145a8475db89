// Records a game into a replay while it is played: from the first round's
// start to the winner screen (or the end of the program), every frame's
// clock reading and every human player's controls go into a buffer in
// memory, with each round's seed and a checksum of the game's state every
// second of game time (and at least every few thousand frames). Nothing is written during the game:
// at its end the whole replay goes to the sink at once. main records the window's games, the
// simulation its games when asked.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "core/framefeed.h"
#include "platform/replayfile.h"

class cReplayRecorder : public cFrameFeed {
public:
    // Where each finished replay goes, with the calendar time of its start.
    using tSink = std::function<void(const cReplayFile& replay, std::time_t started)>;
    // What hears of a game that ran past the frames a replay can hold: its
    // replay is dropped, as no reader would take it.
    using tTooLong = std::function<void()>;

    explicit cReplayRecorder(tSink sink, tTooLong tooLong = {});

    double frameClock(const cGameCore& game, double deviceReading) override;
    void frameStarted(cGameCore& game) override;
    void frameEnded(cGameCore& game) override;
    std::uint32_t roundSeed(const cGameCore& game, std::uint32_t drawn) override;

    // Ends a recording in progress with the checksum of the state now and
    // hands it to the sink; nothing when no game is being recorded or none
    // of its frames was.
    void finish(const cGameCore& game);
    bool isRecording() const { return recording; }

    // What a simulated game adds to its replay; a game in the window keeps
    // the defaults.
    int gameNumber = 1;
    double step = 0.0;
    double roundLimit = 0.0;
    // The most frames a replay holds; a test may ask for fewer.
    std::uint32_t mostFrames = cReplayFile::kMostFrames;

private:
    void begin(const cGameCore& game);
    void dropTooLong();

    tSink sink;
    tTooLong tooLong;
    cReplayFile replay;
    bool recording = false;
    bool frameOpen = false;  // the frame under way is part of the recording
    std::time_t started = 0;
    double elapsed = 0.0;  // game time since the recording began
    long long secondsChecked = 0;
};
