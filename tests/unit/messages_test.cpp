// The reporting helpers: the text always reaches standard error, cut to 255
// characters. The test environment keeps the dialog from opening.
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
