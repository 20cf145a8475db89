#include "platform/gamepadmappings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/printabletext.h"
#include "platform/regularfile.h"

namespace {

constexpr std::size_t kGuidLength = 32;
constexpr int kHighestIndex = 255;  // a pad's buttons, axes and hats are counted in bytes
constexpr std::string_view kPlatformKey = "platform";
constexpr std::string_view kThisPlatform = "Linux";
// GLFW leaves out, without a word, a line of 1024 bytes or more and a mapping
// whose name is 128 bytes or more; the check judges them damaged instead.
constexpr std::size_t kLongestLine = 1023;
constexpr std::size_t kLongestName = 127;

// The standard pad's parts a mapping can name; keys beyond these (newer
// additions such as paddles or a touchpad) are let through unread.
constexpr std::array<std::string_view, 21> kPadParts = {"a",
                                                        "b",
                                                        "x",
                                                        "y",
                                                        "back",
                                                        "start",
                                                        "guide",
                                                        "leftshoulder",
                                                        "rightshoulder",
                                                        "leftstick",
                                                        "rightstick",
                                                        "dpup",
                                                        "dpright",
                                                        "dpdown",
                                                        "dpleft",
                                                        "leftx",
                                                        "lefty",
                                                        "rightx",
                                                        "righty",
                                                        "lefttrigger",
                                                        "righttrigger"};

// Returns a narrower view of the same characters and copies nothing. Carriage returns count as
// blanks, so lines ending in CR LF are judged like those ending in LF alone.
std::string_view trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives one field more than there are commas, empty ones included: "x,y," yields "x", "y" and "".
// The result is therefore never empty, and the views stay valid only as long as the line's
// characters do.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t comma = line.find(','); comma != std::string_view::npos;
         comma = line.find(',', start)) {
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

bool isHexDigit(char c) {
    // The cast matters: isxdigit is undefined for a negative value, which a plain char above 0x7f
    // can have.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes a decimal index of a button, axis or hat from the front of text.
bool takeIndex(std::string_view& text) {
    std::size_t digits = 0;
    int value = 0;
    // Stopping once the value has passed 255 keeps a long run of digits from overflowing: the
    // largest value reached is 255 * 10 + 9 = 2559. For "9999" the loop ends at 999 with a digit
    // left over, and the range test below refuses it.
    while (digits < text.size() && isDigit(text[digits]) && value <= kHighestIndex) {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    text.remove_prefix(digits);
    return digits > 0 && value <= kHighestIndex;
}

// A pad's own input: button "b3", axis "a2" (with "+" or "-" for one half of
// it and "~" to turn it round), or hat "h0.4".
bool isPadInput(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    const bool half = value.front() == '+' || value.front() == '-';
    if (half) {
        value.remove_prefix(1);
    }
    if (value.empty()) {
        return false;
    }
    const char kind = value.front();
    value.remove_prefix(1);
    // For "+a2~" the sign is gone by now, the index takes "2", and the "~" left over is the only
    // ending allowed besides nothing.
    if (kind == 'a') {
        if (!takeIndex(value)) {
            return false;
        }
        return value.empty() || value == "~";
    }
    if (half) {
        return false;  // only an axis has halves
    }
    if (kind == 'b') {
        return takeIndex(value) && value.empty();
    }
    if (kind != 'h' || !takeIndex(value) || value.empty() || value.front() != '.') {
        return false;
    }
    value.remove_prefix(1);  // the hat's number, then the bit of its direction
    return takeIndex(value) && value.empty();
}

bool isPadPart(std::string_view key) {
    return std::find(kPadParts.begin(), kPadParts.end(), key) != kPadParts.end();
}

// "key:value" with a known part's value in the pad-input form; an empty field
// (the line's closing comma) is no element. A key that opens with "+" or "-"
// gives a part's output one half of a stick, which GLFW does not know: it
// leaves the whole line out without a word, whatever the key names.
bool isSoundElement(std::string_view field) {
    if (field.empty()) {
        return true;
    }
    const std::size_t colon = field.find(':');
    if (colon == 0 || colon == std::string_view::npos) {
        return false;
    }
    const std::string_view key = field.substr(0, colon);
    if (key.front() == '+' || key.front() == '-') {
        return false;
    }
    const std::string_view value = field.substr(colon + 1);
    if (key == kPlatformKey) {
        return !value.empty();
    }
    return isPadPart(key) ? isPadInput(value) : !value.empty();
}

// Whether a platform element of the line names a system other than this one.
// GLFW leaves out a line any of whose platforms is another (a line for Linux
// and Windows both, say), so such a line is not this system's.
bool namesOtherPlatform(const std::vector<std::string_view>& fields) {
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        const std::size_t valueStart = kPlatformKey.size() + 1;
        if (field.size() > valueStart && field.substr(0, kPlatformKey.size()) == kPlatformKey &&
            field[kPlatformKey.size()] == ':' && field.substr(valueStart) != kThisPlatform) {
            return true;
        }
    }
    return false;
}

bool hasControlCharacter(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative and count as below a space, and
        // names with UTF-8 letters would be refused.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < ' ' && byte != '\t') || byte == 0x7f;
    });
}

}  // namespace

eMappingLine cGamepadMappings::judgeLine(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') {
        return eMappingLine::Passed;
    }
    if (hasControlCharacter(line) || line.size() > kLongestLine) {
        return eMappingLine::Damaged;
    }
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.size() < 3) {
        return eMappingLine::Damaged;  // a pad's identity, its name and at least one element
    }
    if (namesOtherPlatform(fields)) {
        return eMappingLine::Passed;  // not read here, whatever it holds
    }
    const std::string_view guid = fields[0];
    if (guid.size() != kGuidLength || !std::all_of(guid.begin(), guid.end(), isHexDigit) ||
        fields[1].empty() || fields[1].size() > kLongestName) {
        return eMappingLine::Damaged;
    }
    const bool anyElement = std::any_of(fields.begin() + 2, fields.end(),
                                        [](std::string_view f) { return !f.empty(); });
    const bool elementsSound = std::all_of(fields.begin() + 2, fields.end(), isSoundElement);
    return anyElement && elementsSound ? eMappingLine::Mapping : eMappingLine::Damaged;
}

void cGamepadMappings::addFile(const std::string& path) {
    std::string text;
    // An empty path or a failed read adds nothing and gives no message here.
    if (!path.empty() && readRegularFile(path, kLongestSource, text)) {
        addText(text, path, "file");
    }
}

void cGamepadMappings::addVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return;
    }
    const std::string_view text(value);
    if (text.size() > kLongestSource) {
        debugMessage("WARNING: %s is longer than %zu bytes; the variable is ignored", name,
                     kLongestSource);
        return;
    }
    addText(text, name, "variable");
}

void cGamepadMappings::addText(std::string_view text, const std::string& source,
                               const char* sourceKind) {
    std::vector<NumberedLine> found;
    if (!findMappings(text, source, sourceKind, found)) {
        return;
    }
    for (const NumberedLine& mapping : found) {
        if (!keep(mapping.line)) {
            debugMessage(
                "WARNING: %s line %d is past the %zu gamepad mappings the game takes; the "
                "rest of the %s is ignored",
                printableText(source).c_str(), mapping.number, kMostMappings, sourceKind);
            return;
        }
    }
}

bool cGamepadMappings::findMappings(std::string_view text, const std::string& source,
                                    const char* sourceKind, std::vector<NumberedLine>& found) {
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const eMappingLine judged = judgeLine(line);
        if (judged == eMappingLine::Damaged) {
            debugMessage("WARNING: %s line %d is not a gamepad mapping; the %s is ignored",
                         printableText(source).c_str(), lineNumber, sourceKind);
            return false;
        }
        if (judged == eMappingLine::Mapping) {
            found.push_back({lineNumber, trimmed(line)});
        }
    }
    return true;
}

bool cGamepadMappings::keep(std::string_view line) {
    // A mapping line opens with its pad's GUID, all hexadecimal digits.
    std::string pad(line.substr(0, kGuidLength));
    std::transform(pad.begin(), pad.end(), pad.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    const auto kept = lineOfPad.find(pad);
    if (kept != lineOfPad.end()) {
        lines[kept->second] = line;
        return true;
    }
    if (lines.size() >= kMostMappings) {
        return false;
    }
    lineOfPad.emplace(std::move(pad), lines.size());
    lines.emplace_back(line);
    return true;
}

std::string cGamepadMappings::text() const {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line;
        joined += '\n';
    }
    return joined;
}
