/*
 * Translates between the windowing library's key tokens, scancodes and the game's key codes.
 * Tokens and codes convert both ways through one shared range, two offset ranges and a table of
 * pairs. Scancodes go through a LayoutCodes table, which layoutCodesFor fills from what the keys
 * print, falling back on the token translation. The numeric translations answer -1 when there is
 * no match, so a result has to be checked before it indexes a table.
 */
#include "platform/keycodes.h"

#include <GLFW/glfw3.h>

#include <array>

namespace {

// One row serves both directions by linear search, and the first match wins, so a code or token
// listed twice would leave the later row unreachable that way.
struct KeyPair {
    int keyCode;
    int glfwKey;
};

// Special keys whose numbers differ between the two numberings; the function
// keys and keypad digits run in order in both and are handled as ranges.
constexpr std::array kSpecialKeys = {
    KeyPair{kKeyEscape, GLFW_KEY_ESCAPE},
    KeyPair{kKeyUp, GLFW_KEY_UP},
    KeyPair{kKeyDown, GLFW_KEY_DOWN},
    KeyPair{kKeyLeft, GLFW_KEY_LEFT},
    KeyPair{kKeyRight, GLFW_KEY_RIGHT},
    KeyPair{kKeyLeftShift, GLFW_KEY_LEFT_SHIFT},
    KeyPair{kKeyRightShift, GLFW_KEY_RIGHT_SHIFT},
    KeyPair{kKeyLeftControl, GLFW_KEY_LEFT_CONTROL},
    KeyPair{kKeyRightControl, GLFW_KEY_RIGHT_CONTROL},
    KeyPair{kKeyLeftAlt, GLFW_KEY_LEFT_ALT},
    KeyPair{kKeyRightAlt, GLFW_KEY_RIGHT_ALT},
    KeyPair{kKeyTab, GLFW_KEY_TAB},
    KeyPair{kKeyEnter, GLFW_KEY_ENTER},
    KeyPair{kKeyBackspace, GLFW_KEY_BACKSPACE},
    KeyPair{kKeyInsert, GLFW_KEY_INSERT},
    KeyPair{kKeyDelete, GLFW_KEY_DELETE},
    KeyPair{kKeyPageUp, GLFW_KEY_PAGE_UP},
    KeyPair{kKeyPageDown, GLFW_KEY_PAGE_DOWN},
    KeyPair{kKeyHome, GLFW_KEY_HOME},
    KeyPair{kKeyEnd, GLFW_KEY_END},
    KeyPair{kKeyKeypadDivide, GLFW_KEY_KP_DIVIDE},
    KeyPair{kKeyKeypadMultiply, GLFW_KEY_KP_MULTIPLY},
    KeyPair{kKeyKeypadSubtract, GLFW_KEY_KP_SUBTRACT},
    KeyPair{kKeyKeypadAdd, GLFW_KEY_KP_ADD},
    KeyPair{kKeyKeypadDecimal, GLFW_KEY_KP_DECIMAL},
    KeyPair{kKeyKeypadEqual, GLFW_KEY_KP_EQUAL},
    KeyPair{kKeyKeypadEnter, GLFW_KEY_KP_ENTER},
};

// Printable keys carry their character code in both numberings.
bool isPrintableGlfwKey(int glfwKey) {
    // The range is 32 to 96, so it takes in the upper case letters and stops before the lower case
    // ones. Both directions use it, since the numbers agree there.
    return glfwKey >= GLFW_KEY_SPACE && glfwKey <= GLFW_KEY_GRAVE_ACCENT;
}

}  // namespace

int keyCodeFromGlfw(int glfwKey) {
    if (isPrintableGlfwKey(glfwKey)) {
        return glfwKey;
    }
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F25) {
        // F5 is four places after F1, so it becomes 258 + 4 = 262.
        return kKeyF1 + (glfwKey - GLFW_KEY_F1);
    }
    if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) {
        return kKeyKeypad0 + (glfwKey - GLFW_KEY_KP_0);
    }
    for (const KeyPair& pair : kSpecialKeys) {
        if (pair.glfwKey == glfwKey) {
            return pair.keyCode;
        }
    }
    return -1;
}

int glfwKeyFromKeyCode(int keyCode) {
    if (isPrintableGlfwKey(keyCode)) {
        return keyCode;
    }
    if (keyCode >= kKeyF1 && keyCode <= kKeyF25) {
        return GLFW_KEY_F1 + (keyCode - kKeyF1);
    }
    if (keyCode >= kKeyKeypad0 && keyCode <= kKeyKeypad9) {
        return GLFW_KEY_KP_0 + (keyCode - kKeyKeypad0);
    }
    for (const KeyPair& pair : kSpecialKeys) {
        if (pair.keyCode == keyCode) {
            return pair.glfwKey;
        }
    }
    // Scancode keys end here, as do font characters above the grave accent, such as '~' (126), for
    // which no token exists.
    return -1;
}

bool isScancodeKey(int code) {
    return code >= kFirstScancodeKey && code < kFirstScancodeKey + kScancodeCount;
}

bool isKeyCode(int code) {
    return (code >= 0 && code <= kLastSpecialKey) || isScancodeKey(code);
}

int scancodeKeyCode(int scancode) {
    return scancode >= 0 && scancode < kScancodeCount ? kFirstScancodeKey + scancode : -1;
}

int scancodeOf(int scancodeKey) {
    return isScancodeKey(scancodeKey) ? scancodeKey - kFirstScancodeKey : -1;
}

bool followsLayout(int glfwKey) {
    // The two world keys have tokens outside the run and must be named separately.
    return (glfwKey >= GLFW_KEY_APOSTROPHE && glfwKey <= GLFW_KEY_GRAVE_ACCENT) ||
           glfwKey == GLFW_KEY_WORLD_1 || glfwKey == GLFW_KEY_WORLD_2;
}

std::array<int, kScancodeCount> LayoutCodes::filledWithNoKey() {
    std::array<int, kScancodeCount> codes{};
    codes.fill(-1);
    return codes;
}

int LayoutCodes::codeOf(int scancode) const {
    return scancode >= 0 && scancode < kScancodeCount ? codes[scancode] : -1;
}

const std::string& LayoutCodes::nameOf(int scancodeKey) const {
    // The result is a reference, so the empty name needs a lifetime beyond this call.
    static const std::string none;
    const int scancode = scancodeOf(scancodeKey);
    return scancode >= 0 ? names[scancode] : none;
}

namespace {

constexpr char kFirstFontCharacter = '!';
constexpr char kLastFontCharacter = '~';

// The code of a single character of the font, or -1 for anything else.
int fontCharacterCode(const std::string& printed) {
    // The size counts bytes, so an accented letter, two or more bytes in UTF-8, is turned away
    // here.
    if (printed.size() != 1 || printed[0] < kFirstFontCharacter ||
        printed[0] > kLastFontCharacter) {
        return -1;
    }
    const char character = printed[0];
    // A printed 'q' (113) becomes 113 - 97 + 65 = 81, the code of 'Q'.
    return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

bool fitsTable(int scancode) {
    return scancode >= 0 && scancode < kScancodeCount;
}

bool isLetterKey(int glfwKey) {
    return glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z;
}

// Keys the first pass left without a character of the font.
int fallbackCode(const LayoutKey& key, const std::array<bool, kKeyCodeCount>& printedByAKey) {
    const int usCode = keyCodeFromGlfw(key.glfwKey);
    const bool usCodeFree = usCode >= 0 && !printedByAKey[usCode];
    // A letter key printing a Cyrillic letter at the US A position gets 65 if no key prints 'a'.
    // If one does, it gets a scancode code, for example 1024 + 30 = 1054 for scancode 30.
    if (usCodeFree && (isLetterKey(key.glfwKey) || key.printed.empty())) {
        return usCode;
    }
    // A key that prints nothing and whose US code is taken or missing stays without a code.
    return key.printed.empty() ? -1 : scancodeKeyCode(key.scancode);
}

}  // namespace

LayoutCodes layoutCodesFor(const std::vector<LayoutKey>& keys) {
    LayoutCodes layout;
    std::array<bool, kKeyCodeCount> printedByAKey{};
    // This pass must finish before the next one starts: a fallback may take a US code only once
    // every key that prints that character has claimed it, whatever the order of the list.
    for (const LayoutKey& key : keys) {
        const int code = fontCharacterCode(key.printed);
        if (code >= 0 && fitsTable(key.scancode)) {
            layout.codes[key.scancode] = code;
            printedByAKey[code] = true;
        }
    }
    for (const LayoutKey& key : keys) {
        // Keys settled by the first pass keep their code, and scancodes outside the table are
        // never used as an index.
        if (!fitsTable(key.scancode) || layout.codes[key.scancode] != -1) {
            continue;
        }
        const int code = fallbackCode(key, printedByAKey);
        layout.codes[key.scancode] = code;
        // Only scancode keys store a name; for the others the entry stays empty.
        if (isScancodeKey(code)) {
            layout.names[key.scancode] = key.printed;
        }
    }
    return layout;
}
