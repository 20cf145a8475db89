// What a replay's recorder or player hooks into the game object: the clock
// reading of each frame, the seed of each round and the controls of every
// human player, which are everything a game is made of beside its settings
// and line-up. The game object asks its feed at these points of each frame;
// without one it reads the devices as always.
#pragma once

#include <cstdint>

class cGameCore;

class cFrameFeed {
public:
    virtual ~cFrameFeed() = default;
    // The clock reading the frame runs on, given the device's reading.
    virtual double frameClock(const cGameCore& game, double deviceReading) = 0;
    // Before anything of the frame has moved: the feed sets every human
    // player's controls for the frame.
    virtual void frameStarted(cGameCore& game) = 0;
    // After the frame's updates, before it is shown.
    virtual void frameEnded(cGameCore& game) = 0;
    // The seed of the round that starts now, given the one the game drew.
    virtual std::uint32_t roundSeed(const cGameCore& game, std::uint32_t drawn) = 0;
};
