// A machine without a sound device: the game must not start half-deaf but stop with
// its message. OpenAL Soft ignores driver names it does not know, so a driver list
// holding only such a name leaves it no output backend at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/failures.h"
#include "platform/messages.h"

TEST(NoSoundDevice, EveryStartFailsWithTheMessageAndTheSoundFailure) {
    setenv("ALSOFT_DRIVERS", "none", 1);
    setenv(kNoDialogVariable, "1", 1);
    // A failed start must leave nothing behind that changes how the next one goes.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        testing::internal::CaptureStderr();
        EXPECT_THROW({ cAudio audio(10); }, eSound);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("ERROR: Could not initialise sound\n"), std::string::npos)
            << "standard error held: '" << printed << "'";
    }
}
