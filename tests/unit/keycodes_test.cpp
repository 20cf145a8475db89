// The game's key numbers, which the controls file stores, against the window
// system's keys, and the numbers a keyboard layout gives its printable keys.
#include "platform/keycodes.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    int keyCode;
    int glfwKey;
};

// Written as plain numbers rather than the header's constants, so that renumbering a key there
// fails here instead of silently giving stored controls another meaning. The samples sit mostly at
// the ends of runs: F1 to F25 must fill 258 to 282, and keypad 0 to 9 must fill 302 to 311.
const KeyCase kKeys[] = {
    {32, GLFW_KEY_SPACE},      {65, GLFW_KEY_A},
    {81, GLFW_KEY_Q},          {48, GLFW_KEY_0},
    {257, GLFW_KEY_ESCAPE},    {258, GLFW_KEY_F1},
    {282, GLFW_KEY_F25},       {283, GLFW_KEY_UP},
    {286, GLFW_KEY_RIGHT},     {288, GLFW_KEY_RIGHT_SHIFT},
    {292, GLFW_KEY_RIGHT_ALT}, {294, GLFW_KEY_ENTER},
    {301, GLFW_KEY_END},       {302, GLFW_KEY_KP_0},
    {311, GLFW_KEY_KP_9},      {312, GLFW_KEY_KP_DIVIDE},
    {315, GLFW_KEY_KP_ADD},    {318, GLFW_KEY_KP_ENTER},
};

TEST(KeyCodes, MapBothWays) {
    for (const KeyCase& key : kKeys) {
        EXPECT_EQ(keyCodeFromGlfw(key.glfwKey), key.keyCode) << key.keyCode;
        EXPECT_EQ(glfwKeyFromKeyCode(key.keyCode), key.glfwKey) << key.keyCode;
    }
}

// Goes through each code from Escape to the last special key, 257 to 318, to catch a gap or a
// swapped pair between the samples above.
TEST(KeyCodes, EverySpecialCodeRoundTrips) {
    for (int code = kKeyEscape; code <= kLastSpecialKey; ++code) {
        const int glfwKey = glfwKeyFromKeyCode(code);
        // -1 means the code has no GLFW key; converting that back would prove nothing, so the test
        // stops.
        ASSERT_NE(glfwKey, -1) << code;
        EXPECT_EQ(keyCodeFromGlfw(glfwKey), code);
    }
}

// -1 is the answer for "no such key" in both directions, and it is itself refused as a code. 319
// is the first number after the special keys.
TEST(KeyCodes, KeysWithoutANumberAreRefused) {
    EXPECT_EQ(keyCodeFromGlfw(GLFW_KEY_LEFT_SUPER), -1);
    EXPECT_EQ(keyCodeFromGlfw(GLFW_KEY_UNKNOWN), -1);
    EXPECT_EQ(glfwKeyFromKeyCode(319), -1);
    EXPECT_EQ(glfwKeyFromKeyCode(-1), -1);
}

// The cases stand on both sides of each edge: 0 to 318 are the old numbers, 1024 to 1535 the
// scancode keys, and the gap between belongs to no key.
TEST(KeyCodes, OnlyTheOldNumbersAndTheScancodeRangeNameKeys) {
    const struct {
        int code;
        bool isKey;
    } cases[] = {{-1, false},   {0, true},    {65, true},   {318, true},  {319, false},
                 {1023, false}, {1024, true}, {1535, true}, {1536, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isKeyCode(c.code), c.isKey) << c.code;
    }
    // A scancode key's number is 1024 plus its scancode: 1024 + 38 = 1062. A scancode past the
    // table would land beyond 1535, so it gets -1, as does asking for the scancode of an old
    // number such as 318.
    EXPECT_EQ(scancodeKeyCode(38), 1062);
    EXPECT_EQ(scancodeOf(1062), 38);
    EXPECT_EQ(scancodeKeyCode(kScancodeCount), -1) << "no room";
    EXPECT_EQ(scancodeOf(318), -1);
}

// The X server's scancodes of the keys used below.
constexpr int kScancodeOf2 = 11;
constexpr int kScancodeOfMinus = 20;
constexpr int kScancodeOfQ = 24;
constexpr int kScancodeOfW = 25;
constexpr int kScancodeOfI = 31;
constexpr int kScancodeOfBracket = 34;
constexpr int kScancodeOfA = 38;
constexpr int kScancodeOfSemicolon = 47;
constexpr int kScancodeOfApostrophe = 48;
constexpr int kScancodeOfZ = 52;
constexpr int kScancodeOfM = 58;
constexpr int kScancodeOfExtraKey = 94;

struct PrintedKey {
    LayoutKey key;
    int code;  // what the game should call it
};

// Codes are worked out for the layout as a whole, since what one key gets can depend on what
// another prints; only then is each key checked. The check looks keys up by scancode, so the
// scancodes within one layout must differ.
void expectCodes(const std::vector<PrintedKey>& layout) {
    std::vector<LayoutKey> keys;
    for (const PrintedKey& printed : layout) {
        keys.push_back(printed.key);
    }
    const LayoutCodes codes = layoutCodesFor(keys);
    for (const PrintedKey& printed : layout) {
        EXPECT_EQ(codes.codeOf(printed.key.scancode), printed.code)
            << "the key printing '" << printed.key.printed << "' at scancode "
            << printed.key.scancode;
    }
}

// These are the codes that controls files already hold, so a US keyboard has to come out of the
// layout rules with each one unchanged.
TEST(KeyboardLayouts, AUsKeyboardKeepsEveryCodeItAlwaysHad) {
    std::vector<int> usKeys = {GLFW_KEY_APOSTROPHE,    GLFW_KEY_COMMA,        GLFW_KEY_MINUS,
                               GLFW_KEY_PERIOD,        GLFW_KEY_SLASH,        GLFW_KEY_SEMICOLON,
                               GLFW_KEY_EQUAL,         GLFW_KEY_LEFT_BRACKET, GLFW_KEY_BACKSLASH,
                               GLFW_KEY_RIGHT_BRACKET, GLFW_KEY_GRAVE_ACCENT};
    for (int key = GLFW_KEY_0; key <= GLFW_KEY_9; ++key) {
        usKeys.push_back(key);
    }
    for (int key = GLFW_KEY_A; key <= GLFW_KEY_Z; ++key) {
        usKeys.push_back(key);
    }
    std::vector<PrintedKey> layout;
    for (int key : usKeys) {
        // The tokens are named after the US keys' characters, letters upper case.
        const char printed = static_cast<char>(std::tolower(key));
        // The key's own number doubles as its scancode, just to have a different one for each key.
        // None of them is 94, which the extra key below uses. For A this gives key 65, scancode
        // 65, text "a" and the expected code 65.
        layout.push_back({{key, key, std::string(1, printed)}, key});
    }
    layout.push_back({{GLFW_KEY_WORLD_1, kScancodeOfExtraKey, "<"}, '<'});
    expectCodes(layout);
}

// Letters take the upper-case code of what is printed and ASCII signs their own character. The é
// is neither, so its key falls back to its scancode: 1024 + 11 = 1035.
TEST(KeyboardLayouts, AFrenchKeyboardIsKnownByWhatItsKeysPrint) {
    expectCodes({
        {{GLFW_KEY_Q, kScancodeOfQ, "a"}, 'A'},
        {{GLFW_KEY_A, kScancodeOfA, "q"}, 'Q'},
        {{GLFW_KEY_W, kScancodeOfW, "z"}, 'Z'},
        {{GLFW_KEY_Z, kScancodeOfZ, "w"}, 'W'},
        {{GLFW_KEY_M, kScancodeOfM, ","}, ','},
        {{GLFW_KEY_SEMICOLON, kScancodeOfSemicolon, "m"}, 'M'},
        {{GLFW_KEY_LEFT_BRACKET, kScancodeOfBracket, "^"}, '^'},
        {{GLFW_KEY_2, kScancodeOf2, "\xc3\xa9"}, kFirstScancodeKey + kScancodeOf2},  // é
        {{GLFW_KEY_WORLD_1, kScancodeOfExtraKey, "<"}, '<'},
    });
}

// Keys printing ü and ß must not pass for '[' and '-', the US signs in their places. They get 1024
// + 34 = 1058 and 1024 + 20 = 1044.
TEST(KeyboardLayouts, AGermanKeyboardsOwnLettersGetScancodeCodes) {
    expectCodes({
        {{GLFW_KEY_Z, kScancodeOfZ, "y"}, 'Y'},
        {{GLFW_KEY_LEFT_BRACKET, kScancodeOfBracket, "\xc3\xbc"},  // ü
         kFirstScancodeKey + kScancodeOfBracket},
        {{GLFW_KEY_MINUS, kScancodeOfMinus, "\xc3\x9f"},  // ß
         kFirstScancodeKey + kScancodeOfMinus},
    });
}

// Where a US letter key prints a letter outside ASCII and no other key prints the US one, it keeps
// the US code, so controls on letters still work. That holds for letter keys alone: the bracket
// key gets 1058 and not '['.
TEST(KeyboardLayouts, LettersOfAnotherAlphabetKeepTheirUsLetters) {
    expectCodes({
        {{GLFW_KEY_Q, kScancodeOfQ, "\xd0\xb9"}, 'Q'},  // й
        {{GLFW_KEY_A, kScancodeOfA, "\xd1\x84"}, 'A'},  // ф
        {{GLFW_KEY_LEFT_BRACKET, kScancodeOfBracket, "\xd1\x85"},
         kFirstScancodeKey + kScancodeOfBracket},  // х, not on a letter key
    });
}

TEST(KeyboardLayouts, AUsLetterPrintedElsewhereIsNotGivenTwice) {
    // A Turkish keyboard prints the dotted i beside L, and a dotless one on I.
    expectCodes({
        {{GLFW_KEY_APOSTROPHE, kScancodeOfApostrophe, "i"}, 'I'},
        {{GLFW_KEY_I, kScancodeOfI, "\xc4\xb1"}, kFirstScancodeKey + kScancodeOfI},
    });
}

// An empty text stands for a key without a description. It takes its US character, which WORLD_1
// does not have. The semicolon key comes before the comma key that prints ";", so printed
// characters must be settled before any fallback is given out.
TEST(KeyboardLayouts, KeysTheWindowSystemCannotDescribeKeepTheirUsCodes) {
    expectCodes({
        {{GLFW_KEY_Q, kScancodeOfQ, ""}, 'Q'},
        {{GLFW_KEY_SLASH, 61, ""}, '/'},
        {{GLFW_KEY_WORLD_1, kScancodeOfExtraKey, ""}, -1},
        // Unless another key prints what the US key would: then it has no code.
        {{GLFW_KEY_SEMICOLON, kScancodeOfSemicolon, ""}, -1},
        {{GLFW_KEY_COMMA, 59, ";"}, ';'},
    });
}

// Sharing is right when both keys print the character; only a fallback has to give way. Whoever
// tracks held keys must then allow for two keys behind one code.
TEST(KeyboardLayouts, TwoKeysPrintingOneCharacterShareItsCode) {
    expectCodes({
        {{GLFW_KEY_WORLD_1, kScancodeOfExtraKey, "<"}, '<'},
        {{GLFW_KEY_GRAVE_ACCENT, 49, "<"}, '<'},
    });
}

// Names are looked up by code. The Q key prints "a" and so has the code 'A'; the code its scancode
// would have given, 1024 + 24, belongs to no key here and has no name.
TEST(KeyboardLayouts, ScancodeKeysKeepTheWindowSystemsName) {
    const LayoutCodes codes =
        layoutCodesFor({{GLFW_KEY_2, kScancodeOf2, "\xc3\xa9"}, {GLFW_KEY_Q, kScancodeOfQ, "a"}});
    EXPECT_EQ(codes.nameOf(kFirstScancodeKey + kScancodeOf2), "\xc3\xa9");
    EXPECT_EQ(codes.nameOf(kFirstScancodeKey + kScancodeOfQ), "") << "'A' needs no name";
    EXPECT_EQ(codes.nameOf('A'), "");
    EXPECT_EQ(codes.nameOf(-1), "");
}

// The scancodes lie one past either end of the table. The loop over all valid ones shows that
// neither key was written into some other slot, and that a scancode without a key reads -1.
TEST(KeyboardLayouts, ScancodesOutsideTheTableAreLeftOut) {
    const LayoutCodes codes =
        layoutCodesFor({{GLFW_KEY_Q, kScancodeCount, "a"}, {GLFW_KEY_A, -1, "q"}});
    EXPECT_EQ(codes.codeOf(kScancodeCount), -1);
    EXPECT_EQ(codes.codeOf(-1), -1);
    for (int scancode = 0; scancode < kScancodeCount; ++scancode) {
        EXPECT_EQ(codes.codeOf(scancode), -1) << scancode;
    }
}

}  // namespace
