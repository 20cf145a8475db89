#include "platform/replayframes.h"

#include "platform/replaysource.h"

// A loaded file is read where it lies; a replay made in memory is read from
// its own encoding, so that both play back through the very same reading.
std::shared_ptr<const cReplaySource> cReplayFrames::sourceOf(const cReplayFile& replay,
                                                             ReplayBodyPlace& place) {
    if (replay.source != nullptr) {
        place = replay.bodyPlace;
        return replay.source;
    }
    return std::make_shared<const cReplaySource>(replay.encode(&place));
}

cReplayFrames::cReplayFrames(const cReplayFile& replay)
    : source(sourceOf(replay, place)),
      frames(*source, place.packedFrom, place.packedLength, place.bodyLength),
      checksums(*source, place.packedFrom, place.packedLength, place.bodyLength) {
    frames.skip(place.framesAt);
    checksums.skip(place.checksumsAt);
}

bool cReplayFrames::next(ReplayFrame& frame) {
    if (framesRead >= place.frameCount) {
        return false;
    }
    frame.clock = frames.f64();
    for (int h = 0; h < place.humans; ++h) {
        frame.controls[h] = frames.u16();
    }
    ++framesRead;
    // The file was checked before: a reading that fails now, or a time the
    // check would have refused, means it has changed since.
    return frames.ok() && frame.clock >= 0.0 && frame.clock < cReplayFile::kLatestTime;
}

bool cReplayFrames::nextChecksum(ReplayChecksum& checksum) {
    if (checksumsRead >= place.checksumCount) {
        return false;
    }
    checksum.frame = checksums.u32();
    checksum.value = checksums.u64();
    ++checksumsRead;
    return checksums.ok();
}
