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

// The printable form of raw, cut before the piece that would pass longest
// characters, with the mark after a cut.
std::string printableCut(std::string_view raw, std::size_t longest, std::string_view mark) {
    std::string shown;
    for (const char c : raw) {
        const std::string piece = shownByte(static_cast<unsigned char>(c));
        if (shown.size() + piece.size() > longest) {
            return shown + std::string(mark);
        }
        shown += piece;
    }
    return shown;
}

}  // namespace

std::string printableText(std::string_view raw) {
    return printableCut(raw, kLongestShown, kCutMark);
}

std::string printableName(std::string_view raw) {
    return printableCut(raw, kLongestShownName, "");
}
