// The game's key numbering: printable keys are the character codes of what the
// keyboard layout in use prints on them (letters upper case), special keys run
// from 257 (Escape) to 318 (Keypad Enter), and keys that print no character of
// the game's font have numbers of their own from 1024 on. The controls file
// stores these numbers, so they never change. The screen reads the keys by them.
#pragma once

#include <array>
#include <string>
#include <vector>

inline constexpr int kKeySpace = 32;
inline constexpr int kKeyEscape = 257;
inline constexpr int kKeyF1 = 258;  // F1 .. F25 follow on
inline constexpr int kKeyF25 = 282;
inline constexpr int kKeyUp = 283;
inline constexpr int kKeyDown = 284;
inline constexpr int kKeyLeft = 285;
inline constexpr int kKeyRight = 286;
inline constexpr int kKeyLeftShift = 287;
inline constexpr int kKeyRightShift = 288;
inline constexpr int kKeyLeftControl = 289;
inline constexpr int kKeyRightControl = 290;
inline constexpr int kKeyLeftAlt = 291;
inline constexpr int kKeyRightAlt = 292;
inline constexpr int kKeyTab = 293;
inline constexpr int kKeyEnter = 294;
inline constexpr int kKeyBackspace = 295;
inline constexpr int kKeyInsert = 296;
inline constexpr int kKeyDelete = 297;
inline constexpr int kKeyPageUp = 298;
inline constexpr int kKeyPageDown = 299;
inline constexpr int kKeyHome = 300;
inline constexpr int kKeyEnd = 301;
inline constexpr int kKeyKeypad0 = 302;  // Keypad 0 .. Keypad 9 follow on
inline constexpr int kKeyKeypad9 = 311;
inline constexpr int kKeyKeypadDivide = 312;
inline constexpr int kKeyKeypadMultiply = 313;
inline constexpr int kKeyKeypadSubtract = 314;
inline constexpr int kKeyKeypadAdd = 315;
inline constexpr int kKeyKeypadDecimal = 316;
inline constexpr int kKeyKeypadEqual = 317;
inline constexpr int kKeyKeypadEnter = 318;

inline constexpr int kLastSpecialKey = kKeyKeypadEnter;

// A key whose character the game has no number for (the accented letters of a
// French or German keyboard) is known by the window system's own number for
// the key, its scancode: its code is kFirstScancodeKey + scancode. The range
// lies well above every number of the old keyboard interface.
inline constexpr int kFirstScancodeKey = 1024;
inline constexpr int kScancodeCount = 512;

// One past the highest code: the size of a table indexed by key code.
inline constexpr int kKeyCodeCount = kFirstScancodeKey + kScancodeCount;

// Whether the code stands for a key: one of the old interface's 0..318 or a
// scancode key. The numbers between name nothing.
bool isKeyCode(int code);
bool isScancodeKey(int code);
// The code of the key with this scancode, or -1 when the range has no room.
int scancodeKeyCode(int scancode);
int scancodeOf(int scancodeKey);

// The game's code for a key of the windowing library by its US position, or
// -1 for a key the game has no number for.
int keyCodeFromGlfw(int glfwKey);

// The windowing library's key for one of the game's codes, or -1 when there
// is none.
int glfwKeyFromKeyCode(int keyCode);

// Whether what a key of the windowing library means depends on the keyboard
// layout: the US printable keys from the apostrophe to the grave accent and
// the extra keys of non-US keyboards. The space bar is the same everywhere.
bool followsLayout(int glfwKey);

// One key that follows the layout, as the window system describes it.
struct LayoutKey {
    int glfwKey = -1;     // the key's token, named after its US position
    int scancode = -1;    // the window system's number for the physical key
    std::string printed;  // what the layout prints on it unshifted, UTF-8; empty for nothing
};

// The codes of the keys that follow the layout, by scancode; built from the
// window system's description of the layout whenever that may have changed.
struct LayoutCodes {
    std::array<int, kScancodeCount> codes = filledWithNoKey();
    std::array<std::string, kScancodeCount> names{};  // of the scancode keys

    // The code of the key with this scancode, -1 for none.
    int codeOf(int scancode) const;
    // The window system's name of a scancode key; empty when it has none.
    const std::string& nameOf(int scancodeKey) const;

private:
    static std::array<int, kScancodeCount> filledWithNoKey();
};

// A key printing a character of the font (33..126) gets that character's code,
// letters upper case, so a French keyboard's A is 'A' wherever it sits and a US
// keyboard keeps the codes it always had. A letter key printing some other
// character (a Russian keyboard's) keeps its US letter unless another key
// prints that letter, so the default layouts still reach it; so does a key the
// window system cannot describe. Any other key that prints something gets its
// scancode code and keeps the window system's name.
LayoutCodes layoutCodesFor(const std::vector<LayoutKey>& keys);
