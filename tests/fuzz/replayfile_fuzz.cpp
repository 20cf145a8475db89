// The replay reader on any bytes: it never crashes, never reads past what it
// was given and never makes more than the bytes justify; whatever it accepts
// is written again and read back to the very same replay, and a playback's
// reading of the same bytes, piece by piece, gives the same frames and
// checksums.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

#include "modes/commandline.h"
#include "replaychecks.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const std::string version = cCommandLine::programVersion();
    checkReplayBytes(std::string(reinterpret_cast<const char*>(data), size), version);
    return 0;
}
