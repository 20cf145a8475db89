// What the replay fuzz targets ask of every replay file they make: the
// reader refuses it with words, or accepts it, and then the same bytes
// encode again to themselves and read as a playback reads them to the same
// frames and checksums. Aborts, as a fuzzer's finding, otherwise.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/replayfile.h"
#include "platform/replayframes.h"
#include "platform/replaysource.h"

inline void checkPlaybackReading(const cReplayFile& decoded, const std::string& bytes,
                                 const std::string& version) {
    cReplayFile opened;
    std::string problem;
    if (opened.open(std::make_shared<const cReplaySource>(bytes), version, problem) !=
        eReplayFault::None) {
        std::abort();
    }
    cReplayFrames frames(opened);
    ReplayFrame frame;
    const auto humans = static_cast<std::size_t>(decoded.humanCount());
    for (std::size_t i = 0; i < decoded.clocks.size(); ++i) {
        if (!frames.next(frame) || frame.clock != decoded.clocks[i]) {
            std::abort();
        }
        for (std::size_t h = 0; h < humans; ++h) {
            if (frame.controls[h] != decoded.controls[i * humans + h]) {
                std::abort();
            }
        }
    }
    ReplayChecksum checksum;
    for (const ReplayChecksum& expected : decoded.checksums) {
        if (!frames.nextChecksum(checksum) || checksum.frame != expected.frame ||
            checksum.value != expected.value) {
            std::abort();
        }
    }
    if (frames.next(frame) || frames.nextChecksum(checksum)) {
        std::abort();
    }
}

inline void checkReplayBytes(const std::string& bytes, const std::string& version) {
    cReplayFile replay;
    std::string problem;
    const eReplayFault fault = replay.decode(bytes, version, problem);
    if (fault != eReplayFault::None) {
        if (problem.empty()) {
            std::abort();  // every refusal says what is wrong
        }
        return;
    }
    const std::string written = replay.encode();
    cReplayFile again;
    if (again.decode(written, version, problem) != eReplayFault::None ||
        again.encode() != written) {
        std::abort();
    }
    checkPlaybackReading(replay, bytes, version);
}
