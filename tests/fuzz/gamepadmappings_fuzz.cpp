// The check of added gamepad mappings on any bytes: it never crashes, hands on
// only lines it judges to be mappings and nothing at all from a source with
// a damaged line, what it hands on holds no control character, and no pad
// (its GUID, in any case) has two lines nor are there more than the limit.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <set>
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
    std::set<std::string> pads;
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
        std::string pad(line.substr(0, line.find(',')));
        std::transform(pad.begin(), pad.end(), pad.begin(), [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
        if (!pads.insert(pad).second) {
            std::abort();  // one line for each pad
        }
        start = end + 1;
    }
    if (pads.size() != mappings.count() || pads.size() > cGamepadMappings::kMostMappings) {
        std::abort();
    }
    return 0;
}
