#include "platform/printabletext.h"

#include <cstdio>

namespace {

constexpr char kCutMark[] = "...";

bool isPrintableAscii(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7e;
}

// One byte as it is shown; an escape is never split by the cut.
std::string shownByte(unsigned char byte) {
    if (isPrintableAscii(byte)) {
        return std::string(1, static_cast<char>(byte));
    }
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    return escape;
}

}  // namespace

std::string printableText(std::string_view raw) {
    std::string shown;
    for (const char c : raw) {
        const std::string piece = shownByte(static_cast<unsigned char>(c));
        if (shown.size() + piece.size() > kLongestShown) {
            return shown + kCutMark;
        }
        shown += piece;
    }
    return shown;
}
