// A replay's frames and checksums as a playback reads them: in order, a
// little ahead of the game, inflated piece by piece from the replay's file
// (or from the encoding of a replay made in memory), so that a playback holds
// a few pieces of the file however long the replay is. The frames and the
// checksums are read side by side, each through a reader of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/replaybody.h"
#include "platform/replayfile.h"

// One frame: its clock reading and each human player's controls, in order.
struct ReplayFrame {
    double clock = 0.0;
    std::array<std::uint16_t, cReplayFile::kMostPlayers> controls{};
};

class cReplayFrames {
public:
    // The replay must have been loaded or made in memory; it may go before
    // this does.
    explicit cReplayFrames(const cReplayFile& replay);
    cReplayFrames(const cReplayFrames&) = delete;
    cReplayFrames& operator=(const cReplayFrames&) = delete;

    std::uint32_t frameCount() const { return place.frameCount; }
    // The next frame; false after the last, or when the file no longer reads
    // as it did when it was checked.
    bool next(ReplayFrame& frame);
    // The next checksum, under the same rule.
    bool nextChecksum(ReplayChecksum& checksum);

private:
    static std::shared_ptr<const cReplaySource> sourceOf(const cReplayFile& replay,
                                                         ReplayBodyPlace& place);

    ReplayBodyPlace place;
    std::shared_ptr<const cReplaySource> source;
    cReplayBody frames;
    cReplayBody checksums;
    std::uint32_t framesRead = 0;
    std::uint32_t checksumsRead = 0;
};
