// Recording loading on any bytes, every way the game loads its sounds:
// - the WAV header reading the soundless game times its sounds by, where a
//   length it answers is a finite number of seconds, never negative and never
//   more than the file has bytes (each sample frame takes at least one byte,
//   at a rate of at least one frame a second);
// - the soundless sound table, where a sound of that recording plays exactly
//   that long;
// - the loading into a real sound device (OpenAL Soft's silent output), after
//   which the slot plays its sound or silence.
// ALUT's own WAV decoding is Debian's prebuilt library, which the fuzzer can
// neither follow nor check; what it steers by is the game's own chunk walk
// that runs before ALUT and refuses a recording whose chunks claim more than
// the file holds.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzzfile.h"
#include "platform/audio.h"
#include "platform/messages.h"

namespace {

void checkLength(const unsigned char* data, std::size_t size, double& seconds) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    seconds = 0.0;
    if (!cAudio::readWaveLength(file, seconds)) {
        seconds = 0.0;
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > static_cast<double>(size)) {
        std::abort();
    }
}

// A recording that was refused plays silence, whose sound has ended at once.
void checkTimedSound(const std::string& path, double seconds) {
    double now = 0.0;
    cAudio timed(1, [&now] { return now; });
    timed.loadSound(0, path);
    unsigned int sound = 0;
    timed.startSound(sound, 0, false);
    now = seconds / 2.0;
    const bool playingHalfway = timed.isPlaying(sound);
    now = seconds;
    const bool playingAtItsEnd = timed.isPlaying(sound);
    timed.stopSound(sound);
    if (playingHalfway != (seconds > 0.0) || playingAtItsEnd) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // Nearly every input is refused with a warning; thousands a second of them
    // would only bury a real report.
    static const bool quiet = (setDebugMessagesShown(false), true);
    (void)quiet;
    static const FuzzFile recording("recording");
    const std::string& path = recording.hold(data, size);

    double seconds = 0.0;
    checkLength(data, size, seconds);
    checkTimedSound(path, seconds);

    // One device for the whole run, as the game keeps one for its whole life.
    static cAudio audio(1);
    audio.loadSound(0, path);
    unsigned int sound = 0;
    audio.startSound(sound, 0, false);
    audio.stopSound(sound);
    return 0;
}
