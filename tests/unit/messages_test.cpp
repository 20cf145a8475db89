// The reporting helpers: the text always reaches standard error, cut to 255
// characters. The test environment keeps the dialog from opening.
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/printabletext.h"

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The caller passes no line end; the helper adds it.
TEST(Messages, ErrorTextGoesToStandardError) {
    testing::internal::CaptureStderr();
    showError("ERROR: Failed to load file '%s'", "data/blast.tga");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR: Failed to load file 'data/blast.tga'\n");
}

// The cut applies to the text before its line end: 300 characters become 255, and the newline
// still follows.
TEST(Messages, LongTextsAreCutAfter255Characters) {
    const std::string longText(300, 'x');
    // The plus sign turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not share one list.
    for (auto report : {+[](const char* text) { showError("%s", text); },
                        +[](const char* text) { debugMessage("%s", text); }}) {
        testing::internal::CaptureStderr();
        report(longText.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(255, 'x') + "\n");
    }
}

// The argument must be expanded once and then written as finished text. Used as a format again,
// its %s and %n would make the output call fetch arguments that were never passed.
TEST(Messages, FormatCharactersInArgumentsArePrintedAsText) {
    testing::internal::CaptureStderr();
    debugMessage("WARNING: Could not load sound file : '%s'", "data/%s%n.wav");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WARNING: Could not load sound file : 'data/%s%n.wav'\n");
}

// The switch silences debugMessage alone and outlives the test, so it has to be turned on again or
// later tests in this program would capture nothing.
TEST(Messages, SilencedDebugMessagesWriteNothingButErrorsStillReport) {
    setDebugMessagesShown(false);
    testing::internal::CaptureStderr();
    debugMessage("WARNING: Could not load sound file : '%s'", "data/nuke.wav");
    showError("ERROR: Failed to load file '%s'", "data/blast.tga");
    // Fetching the text also ends the capture, which must happen before the next one starts.
    const std::string silenced = testing::internal::GetCapturedStderr();
    setDebugMessagesShown(true);
    testing::internal::CaptureStderr();
    debugMessage("WARNING: Could not load sound file : '%s'", "data/nuke.wav");
    const std::string shownAgain = testing::internal::GetCapturedStderr();

    EXPECT_EQ(silenced, "ERROR: Failed to load file 'data/blast.tga'\n");
    EXPECT_EQ(shownAgain, "WARNING: Could not load sound file : 'data/nuke.wav'\n");
}

}  // namespace

// Texts from outside the game reach a message only as printable ASCII, at most
// 40 shown characters: no byte of them can move the terminal's cursor, change
// its colours, cut the message short or carry it past its 255 characters.
TEST(PrintableText, OutsideBytesAreShownAsEscapesAndLongTextsCut) {
    struct Case {
        const char* what;
        std::string raw;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "data/blast.tga", "data/blast.tga"},
        {"empty", "", ""},
        {"control characters", "a\nb\tc\rd", "a\\x0ab\\x09c\\x0dd"},
        {"an escape sequence", "\x1b[2J0.25", "\\x1b[2J0.25"},
        {"a zero byte", std::string("0.2\0x", 5), "0.2\\x00x"},
        {"bytes above 0x7f", "\xff\xfe\x7f\xc3\xa9", "\\xff\\xfe\\x7f\\xc3\\xa9"},
        {"exactly 40", std::string(40, 'v'), std::string(40, 'v')},
        {"41 cut", std::string(41, 'v'), std::string(40, 'v') + "..."},
        {"an escape is never split by the cut", std::string(38, 'v') + "\x01",
         std::string(38, 'v') + "..."},
        {"a long crafted version", std::string(255, '\x1b'), repeated("\\x1b", 10) + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printableText(c.raw), c.shown);
        EXPECT_LE(printableText(c.raw).size(), kLongestShown + 3);
    }
}
