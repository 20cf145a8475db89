// What each frame reads of the keys, from the window's key events: taps that
// last less than a frame, keys that print the same character, and keys that
// go up after the keyboard layout changed under them.
#include "platform/keyboard.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

// The X server's scancodes of the keys used below.
constexpr int kScancodeOfQ = 24;
constexpr int kScancodeOfA = 38;
constexpr int kScancodeOfExtraKey = 94;
constexpr int kScancodeOfGrave = 49;
constexpr int kScancodeOfEscape = 9;

// Each entry is the GLFW key, its scancode and the text the layout prints on it. The French layout
// below has the same two keys with their texts exchanged.
LayoutCodes usLayout() {
    return layoutCodesFor({{GLFW_KEY_Q, kScancodeOfQ, "q"}, {GLFW_KEY_A, kScancodeOfA, "a"}});
}

LayoutCodes frenchLayout() {
    return layoutCodesFor({{GLFW_KEY_Q, kScancodeOfQ, "a"}, {GLFW_KEY_A, kScancodeOfA, "q"}});
}

// Tests begin with no key down and the US layout in use; those about other layouts replace it.
class KeyboardTest : public testing::Test {
protected:
    KeyboardTest() { keyboard.useLayout(usLayout()); }
    cKeyboard keyboard;
};

// Key events are gathered as they arrive and become readable at endFrame. A key stays held over
// further frames without new events, until its release has passed through endFrame too.
TEST_F(KeyboardTest, AKeyReadsHeldFromTheFrameAfterItWentDownUntilItGoesUp) {
    keyboard.keyWentDown(GLFW_KEY_A, kScancodeOfA);
    EXPECT_FALSE(keyboard.isKeyDown('A')) << "the frame in play has been read already";
    keyboard.endFrame();
    EXPECT_TRUE(keyboard.isKeyDown('A'));
    keyboard.endFrame();
    EXPECT_TRUE(keyboard.isKeyDown('A'));
    keyboard.keyWentUp(GLFW_KEY_A, kScancodeOfA);
    keyboard.endFrame();
    EXPECT_FALSE(keyboard.isKeyDown('A'));
}

// Both events arrive before endFrame, so a reader looking just at the final state would miss the
// tap. It has to be reported for one frame and be gone after the next endFrame. Escape is not in
// the layout given, so its code comes from the GLFW key.
TEST_F(KeyboardTest, ATapWithinOneFrameReadsHeldForThatFrameOnly) {
    keyboard.keyWentDown(GLFW_KEY_ESCAPE, kScancodeOfEscape);
    keyboard.keyWentUp(GLFW_KEY_ESCAPE, kScancodeOfEscape);
    keyboard.endFrame();
    EXPECT_TRUE(keyboard.isKeyDown(kKeyEscape));
    keyboard.endFrame();
    EXPECT_FALSE(keyboard.isKeyDown(kKeyEscape));
}

TEST_F(KeyboardTest, PrintableKeysAreKnownByWhatTheLayoutPrints) {
    keyboard.useLayout(frenchLayout());
    // GLFW names this key Q after its place on a US keyboard, but the French layout prints "a"
    // there, so the game sees 'A'.
    keyboard.keyWentDown(GLFW_KEY_Q, kScancodeOfQ);
    keyboard.endFrame();
    EXPECT_TRUE(keyboard.isKeyDown('A'));
    EXPECT_FALSE(keyboard.isKeyDown('Q'));
}

// The release must be matched to the code remembered from the press. Looked up in the new layout
// it would release 'Q' and leave 'A' held for good.
TEST_F(KeyboardTest, AKeyGoesUpAsTheCodeItWentDownAsAfterTheLayoutChanged) {
    keyboard.keyWentDown(GLFW_KEY_A, kScancodeOfA);  // 'A' on the US layout
    keyboard.useLayout(frenchLayout());              // where that key prints 'q'
    keyboard.keyWentUp(GLFW_KEY_A, kScancodeOfA);
    // The first endFrame still reports 'A', which was pressed and released within the frame; the
    // second shows whether it stays held.
    keyboard.endFrame();
    keyboard.endFrame();
    EXPECT_FALSE(keyboard.isKeyDown('A')) << "'A' was let go";
    EXPECT_FALSE(keyboard.isKeyDown('Q')) << "'Q' never went down";

    // A new press is looked up in the layout now in use, so the same key is 'Q'.
    keyboard.keyWentDown(GLFW_KEY_A, kScancodeOfA);
    keyboard.endFrame();
    EXPECT_TRUE(keyboard.isKeyDown('Q'));
}

// Keys holding '<' go 1, 2, still 2 for the repeated press, 1 after the first release and 0 after
// the last. Were the repeat counted, one would remain and '<' would never go up.
TEST_F(KeyboardTest, TwoKeysPrintingOneCharacterAreCountedApart) {
    keyboard.useLayout(layoutCodesFor({{GLFW_KEY_WORLD_1, kScancodeOfExtraKey, "<"},
                                       {GLFW_KEY_GRAVE_ACCENT, kScancodeOfGrave, "<"}}));
    keyboard.keyWentDown(GLFW_KEY_WORLD_1, kScancodeOfExtraKey);
    keyboard.keyWentDown(GLFW_KEY_GRAVE_ACCENT, kScancodeOfGrave);
    keyboard.keyWentDown(GLFW_KEY_GRAVE_ACCENT, kScancodeOfGrave);  // already down: not twice
    keyboard.keyWentUp(GLFW_KEY_WORLD_1, kScancodeOfExtraKey);
    keyboard.endFrame();
    // A second frame, so that '<' cannot read held merely as a tap.
    keyboard.endFrame();
    EXPECT_TRUE(keyboard.isKeyDown('<')) << "the other key still holds it";
    keyboard.keyWentUp(GLFW_KEY_GRAVE_ACCENT, kScancodeOfGrave);
    keyboard.endFrame();
    EXPECT_FALSE(keyboard.isKeyDown('<'));
}

TEST_F(KeyboardTest, ReleasingAllForgetsTheKeysDown) {
    keyboard.keyWentDown(GLFW_KEY_A, kScancodeOfA);
    keyboard.keyWentDown(GLFW_KEY_LEFT_SHIFT, 50);
    // Lets both keys read as held first, so releaseAll has to undo a settled state and not just
    // waiting events.
    keyboard.endFrame();
    keyboard.releaseAll();
    keyboard.endFrame();
    EXPECT_FALSE(keyboard.isKeyDown('A'));
    EXPECT_FALSE(keyboard.isKeyDown(kKeyLeftShift));
    // A release for a key already forgotten must change nothing; if it left a count below zero,
    // the press that follows would be swallowed.
    keyboard.keyWentUp(GLFW_KEY_A, kScancodeOfA);  // its release, after the window came back
    keyboard.keyWentDown(GLFW_KEY_A, kScancodeOfA);
    keyboard.endFrame();
    EXPECT_TRUE(keyboard.isKeyDown('A')) << "a key let go of goes down again";
}

// The script's table, indexed by key code, replaces the frame's reading altogether: the real press
// of A does not show through, and no endFrame is needed.
TEST_F(KeyboardTest, AScriptDecidesWhatTheFrameReads) {
    keyboard.keyWentDown(GLFW_KEY_A, kScancodeOfA);
    std::array<bool, kKeyCodeCount> keys{};
    keys['Q'] = true;
    keyboard.readScript(keys);
    EXPECT_TRUE(keyboard.isKeyDown('Q'));
    EXPECT_FALSE(keyboard.isKeyDown('A'));
}

// With every entry set, a false answer can come only from the check of the code itself. The codes
// tried lie below the table, at both edges of the gap between special and scancode keys, and past
// the end, where an unchecked read would leave the array.
TEST_F(KeyboardTest, CodesOfNoKeyAreNeverHeld) {
    std::array<bool, kKeyCodeCount> keys{};
    keys.fill(true);
    keyboard.readScript(keys);
    for (int code : {-1, kLastSpecialKey + 1, kFirstScancodeKey - 1, kKeyCodeCount, 100000}) {
        EXPECT_FALSE(keyboard.isKeyDown(code)) << code;
    }
    EXPECT_TRUE(keyboard.isKeyDown(kFirstScancodeKey));
}

// A key printing a character outside ASCII has a code built from its scancode, which says nothing
// to a player, so the layout's text is kept as its name. 'A' is its own character and has none.
TEST_F(KeyboardTest, ScancodeKeysAreNamedAsTheLayoutNamesThem) {
    keyboard.useLayout(layoutCodesFor({{GLFW_KEY_2, 11, "\xc3\xa9"}}));  // é
    EXPECT_EQ(keyboard.keyName(kFirstScancodeKey + 11), "\xc3\xa9");
    EXPECT_EQ(keyboard.keyName('A'), "");
}

}  // namespace
