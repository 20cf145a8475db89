// The WAV header reading the soundless game times its sounds by, on any
// bytes: a length it answers is a finite number of seconds, never negative.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    double seconds = -1.0;
    if (cAudio::readWaveLength(file, seconds) && (!std::isfinite(seconds) || seconds < 0.0)) {
        std::abort();
    }
    return 0;
}
