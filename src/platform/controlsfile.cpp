#include "platform/controlsfile.h"

#include <sys/stat.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <sstream>
#include <string>
#include <utility>

#include "platform/inputlayouts.h"
#include "platform/regularfile.h"
#include "platform/wholefile.h"

namespace {

constexpr int kJoystickEntries = 8;
constexpr int kLowestLayoutNumber = 1;
constexpr int kHighestLayoutNumber = 8;
constexpr mode_t kPrivateFolderMode = 0700;  // the XDG rule for a configuration folder
constexpr std::array<const char*, kJoystickEntries> kJoystickKeys = {
    "Joystick1", "Joystick2", "Joystick3", "Joystick4",
    "Joystick5", "Joystick6", "Joystick7", "Joystick8"};
constexpr const char* kJoysticksSection = "Joysticks";
constexpr const char* kHeaderOpen = "[";
constexpr const char* kHeaderClose = "]";
constexpr const char* kEquals = "=";
constexpr int kNotFound = -1;
constexpr int kLineLength = 64;  // the longest key with the widest int fits easily
// A written file is a few kilobytes; anything longer, or anything that is not
// a plain file, is read as no file at all.
constexpr std::size_t kLongestFile = 1 << 20;

// The file's words one at a time, with a look at the next one before taking
// it: that look decides whether an entry or a header comes next.
class TokenStream {
public:
    explicit TokenStream(std::istream& in) : in(in) {}

    // The next token, still to be taken; nullptr at the end of the file.
    const std::string* peek() {
        if (!looked) {
            looked = true;
            available = static_cast<bool>(in >> next);
        }
        return available ? &next : nullptr;
    }
    bool take(std::string& token) {
        if (peek() == nullptr) {
            return false;
        }
        token = std::move(next);
        looked = false;
        return true;
    }
    // Takes the next token only when it is exactly this one.
    bool takeExactly(const char* expected) {
        const std::string* token = peek();
        if (token == nullptr || *token != expected) {
            return false;
        }
        looked = false;
        return true;
    }
    bool atEnd() { return peek() == nullptr; }
    bool nextIs(const char* expected) {
        const std::string* token = peek();
        return token != nullptr && *token == expected;
    }
    // The end came from a failing device rather than from the file's end.
    bool failed() const { return in.bad(); }

private:
    std::istream& in;
    std::string next;
    bool looked = false;
    bool available = false;
};

template <std::size_t count>
int indexOf(const std::array<const char*, count>& names, const std::string& name) {
    for (std::size_t i = 0; i < count; ++i) {
        if (name == names[i]) {
            return static_cast<int>(i);
        }
    }
    return kNotFound;
}

// A whole token in decimal, with an optional minus sign, that fits an int.
bool takeInteger(TokenStream& tokens, int& value) {
    std::string token;
    if (!tokens.take(token)) {
        return false;
    }
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    return error == std::errc{} && stop == end;
}

// Reads "key = value" entries up to the next "[" or the end of the file and
// hands each to apply with the key's place among keys. False, after applying
// the entries before it, at a key that is not among keys or at an entry that
// is cut short or has no "=" or no integer where they belong.
template <std::size_t count, typename Apply>
bool readEntries(TokenStream& tokens, const std::array<const char*, count>& keys, Apply apply) {
    while (!tokens.atEnd() && !tokens.nextIs(kHeaderOpen)) {
        std::string key;
        tokens.take(key);
        const int index = indexOf(keys, key);
        int value = 0;
        if (index == kNotFound || !tokens.takeExactly(kEquals) || !takeInteger(tokens, value)) {
            return false;
        }
        apply(index, value);
    }
    return true;
}

// The first header is taken strictly: "[", "Joysticks", "]" and nothing else.
bool takeJoysticksHeader(TokenStream& tokens) {
    return tokens.takeExactly(kHeaderOpen) && tokens.takeExactly(kJoysticksSection) &&
           tokens.takeExactly(kHeaderClose);
}

// After a "[", a name that is no layout's is passed over, and so is every
// token after it, until one names a layout. kNotFound when the file ends
// first: a trailing section this game does not know is simply not read.
int passOverToLayoutName(TokenStream& tokens) {
    std::string name;
    while (tokens.take(name)) {
        const int layout = indexOf(layoutSectionNames, name);
        if (layout != kNotFound) {
            return layout;
        }
    }
    return kNotFound;
}

void appendHeader(std::string& text, const char* name) {
    char line[kLineLength];
    std::snprintf(line, sizeof line, "[ %s ]\n", name);
    text += line;
}

void appendEntry(std::string& text, const char* key, int value) {
    char line[kLineLength];
    std::snprintf(line, sizeof line, "%s = %d\n", key, value);
    text += line;
}

// The player's configuration folder may not exist before the first save;
// each missing folder on the way is made private to the player. The path as
// given does: when it is a link to a file, that file's folder exists.
bool makeFolderFor(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    if (!makeFolderFor(folder.string())) {
        return false;
    }
    return mkdir(folder.c_str(), kPrivateFolderMode) == 0 || errno == EEXIST;
}

// Everything after "[ Joysticks ]": its entries, then the layouts' sections.
bool readSections(TokenStream& tokens, cInputLayouts* layouts) {
    // A joystick entry names the layout n of JoyLayout n; other numbers would
    // hand the joystick a keyboard's layout or none at all, so they are passed by.
    const bool joysticksRead =
        readEntries(tokens, kJoystickKeys, [layouts](int joystick, int number) {
            if (number >= kLowestLayoutNumber && number <= kHighestLayoutNumber) {
                layouts->layoutOf[kFirstJoystickController + joystick] =
                    kFirstJoystickLayout + number - kLowestLayoutNumber;
            }
        });
    if (!joysticksRead) {
        return false;
    }
    // Each pass begins at a section's "[": entries stop only there or at the end.
    while (tokens.takeExactly(kHeaderOpen)) {
        const int layout = passOverToLayoutName(tokens);
        if (layout == kNotFound) {
            break;
        }
        // Codes are kept as written; the layouts answer "not held" for any
        // code that no key, button or axis has.
        const bool sectionRead =
            tokens.takeExactly(kHeaderClose) &&
            readEntries(tokens, controlFileKeys, [layouts, layout](int control, int code) {
                layouts->layouts[layout].codes[control] = code;
            });
        if (!sectionRead) {
            return false;
        }
    }
    return !tokens.failed();
}

}  // namespace

cControlsFile::cControlsFile(cInputLayouts* layouts, std::string path)
    : layouts(layouts), path(std::move(path)) {
    assert(layouts != nullptr && "the controls file reads into and writes from a set of layouts");
}

// Malformed text ends the reading where it stands, keeping what came before:
// a value that is not a whole decimal int, a missing "=", a header without
// its "]", and an entry cut short by the end of the file. Only a file that
// ends where an entry or a header could begin was read to its end.
bool cControlsFile::read() {
    std::string text;
    if (!readRegularFile(path, kLongestFile, text)) {
        return false;
    }
    std::istringstream file(std::move(text));
    file.imbue(std::locale::classic());
    TokenStream tokens(file);
    if (!takeJoysticksHeader(tokens)) {
        return false;
    }
    const bool readToEnd = readSections(tokens, layouts);
    layouts->renewOldJoystickDefaults();
    return readToEnd;
}

bool cControlsFile::write() {
    // With no place for the file there is nothing to write, and no folder to make.
    return !path.empty() && makeFolderFor(path) && writeWholeFile(path, composeText());
}

std::string cControlsFile::composeText() const {
    std::string text;
    appendHeader(text, kJoysticksSection);
    text += "\n";
    for (int joystick = 0; joystick < kJoystickEntries; ++joystick) {
        const int layout = layouts->layoutOf[kFirstJoystickController + joystick];
        appendEntry(text, kJoystickKeys[joystick],
                    layout - kFirstJoystickLayout + kLowestLayoutNumber);
    }
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        text += "\n";
        appendHeader(text, layoutSectionNames[layout]);
        text += "\n";
        for (int control = 0; control < kControlCount; ++control) {
            appendEntry(text, controlFileKeys[control], layouts->layouts[layout].codes[control]);
        }
    }
    return text;
}
