// The replay reader on any bytes: it never crashes, never reads past what it
// was given and never makes more than the bytes justify; whatever it accepts
// is written again and read back to the very same replay.
#include <cstddef>
#include <cstdlib>
#include <string>

#include "modes/commandline.h"
#include "platform/replayfile.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const std::string version = cCommandLine::programVersion();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    cReplayFile replay;
    std::string problem;
    const eReplayFault fault = replay.decode(bytes, version, problem);
    if (fault != eReplayFault::None) {
        if (problem.empty()) {
            std::abort();  // every refusal says what is wrong
        }
        return 0;
    }
    const std::string written = replay.encode();
    cReplayFile again;
    if (again.decode(written, version, problem) != eReplayFault::None ||
        again.encode() != written) {
        std::abort();
    }
    return 0;
}
