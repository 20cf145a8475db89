// Recording loading on any bytes, both ways the game loads its sounds: the WAV
// header reading the soundless game times its sounds by, where a length it
// answers is a finite number of seconds, never negative; and the loading into
// a real sound device (OpenAL Soft's silent output), after which the slot
// plays its sound or silence.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzzfile.h"
#include "platform/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    double seconds = -1.0;
    if (cAudio::readWaveLength(file, seconds) && (!std::isfinite(seconds) || seconds < 0.0)) {
        std::abort();
    }

    // One device for the whole run, as the game keeps one for its whole life.
    static cAudio audio(1);
    static const FuzzFile recording("recording");
    audio.loadSound(0, recording.hold(data, size));
    unsigned int sound = 0;
    audio.startSound(sound, 0, false);
    audio.stopSound(sound);
    return 0;
}
