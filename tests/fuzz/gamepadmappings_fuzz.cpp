// The check of added gamepad mappings on any bytes: it never crashes, hands on
// only lines it judges to be mappings and nothing at all from a source with
// a damaged line, and what it hands on holds no control character.
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzzfile.h"
#include "platform/gamepadmappings.h"
#include "platform/messages.h"

namespace {

bool hasDamagedLine(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (cGamepadMappings::judgeLine(text.substr(start, end - start)) == eMappingLine::Damaged) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const FuzzFile scratch("gamepadmappings");
    setDebugMessagesShown(false);
    cGamepadMappings mappings;
    mappings.addFile(scratch.hold(data, size));
    const std::string& kept = mappings.text();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (hasDamagedLine(input) && !kept.empty()) {
        std::abort();  // a damaged source is left out whole
    }
    std::size_t start = 0;
    while (start < kept.size()) {
        const std::size_t end = kept.find('\n', start);
        if (end == std::string::npos) {
            std::abort();  // every kept line ends in a line break
        }
        const std::string_view line(kept.data() + start, end - start);
        if (cGamepadMappings::judgeLine(line) != eMappingLine::Mapping ||
            line.find('\r') != line.npos) {
            std::abort();
        }
        start = end + 1;
    }
    return 0;
}
