// The replay reader on any body, given inflated: the input is the header's
// counts (settings length, players, humans, round seeds, frames, checksums)
// and then a body, which this target compresses into a whole file of the
// running version. Compressed bytes that a fuzzer changes almost never
// inflate, so this is how the reading of the line-up, the game's fields, the
// frames and the checksums gets fuzzed at all.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "modes/commandline.h"
#include "replaychecks.h"

namespace {

constexpr std::size_t kCountBytes = 4 + 1 + 1 + 4 + 4 + 4;

void little(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
}

std::string packed(const std::string& body) {
    uLongf length = compressBound(static_cast<uLong>(body.size()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                  reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    out.resize(length);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const std::string version = cCommandLine::programVersion();
    if (size < kCountBytes) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string body = input.substr(kCountBytes);
    const std::string compressed = packed(body);
    std::string file = "TALLOWRP";
    little(file, cReplayFile::kFormatVersion, 4);
    file.push_back(static_cast<char>(version.size()));
    file += version;
    file += input.substr(0, kCountBytes);
    little(file, body.size(), 8);
    little(file, compressed.size(), 8);
    file += compressed;
    checkReplayBytes(file, version);
    return 0;
}
