// The headless forms of the platform: a screen that opens no window and runs
// on its script's clock, and sound with no device whose sounds last as long as
// their recordings say, on a clock that goes on through the game's resets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/devicescript.h"
#include "platform/printabletext.h"
#include "platform/screen.h"
#include "support/notplainfiles.h"
#include "support/scratchfolder.h"

namespace {

// Writes the lowest byte first, as RIFF files need: 22050 is 0x5622, so with a count of 4 the
// bytes are 22 56 00 00. The count must not exceed 4, since a shift by 32 or more is undefined for
// this type.
void putLittleEndian(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes += static_cast<char>(value >> (8 * i) & 0xff);
    }
}

// The id must be four characters long. The size counts the body alone, without the header or the
// padding: "odd" is written with size 3 and then a zero byte, 12 bytes in all, so that the next
// chunk starts at an even offset.
std::string chunk(const std::string& id, const std::string& body) {
    std::string bytes = id;
    putLittleEndian(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes += body;
    if (body.size() % 2 == 1) {
        bytes += '\0';
    }
    return bytes;
}

std::string formatChunk(int channels, std::uint32_t rate, int bits) {
    // Bytes for one sample of all channels: stereo at 16 bits gives 2 * 16 / 8 = 4. At 44100 a
    // second that is 176400 bytes, which is why 44100 bytes of data last 0.25 s.
    const int blockAlign = channels * bits / 8;
    std::string body;
    putLittleEndian(body, 1, 2);  // PCM
    putLittleEndian(body, channels, 2);
    putLittleEndian(body, rate, 4);
    putLittleEndian(body, rate * blockAlign, 4);
    putLittleEndian(body, blockAlign, 2);
    putLittleEndian(body, bits, 2);
    return chunk("fmt ", body);
}

std::string riff(const std::string& chunks) {
    std::string bytes = "RIFF";
    // The 4 stands for the "WAVE" tag, which the size includes, while the eight bytes before the
    // tag are left out.
    putLittleEndian(bytes, static_cast<std::uint32_t>(4 + chunks.size()), 4);
    return bytes + "WAVE" + chunks;
}

std::string samples(std::size_t bytes) {
    return std::string(bytes, '\x10');
}

class HeadlessAudioTest : public ::testing::Test {
protected:
    std::string writeRecording(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder.path / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    ScratchFolder folder{"tallowmere-headless-audio"};
    // Moved by hand, so no test waits in real time. It is declared before audio, whose clock reads
    // it through this, and so exists for as long as audio does.
    double now = 0.0;
    cAudio audio{3, [this] { return now; }};
};

TEST_F(HeadlessAudioTest, ASoundPlaysForTheLengthItsRecordingHeaderGives) {
    struct Case {
        const char* what;
        std::string bytes;
        double seconds;  // 0: the slot is silent
    };
    // Lengths follow from bytes over bytes a second: 22050 / (22050 * 2) = 0.5. In the case cut
    // short the header promises 0x3e8 = 1000 bytes but 500 follow, and the bytes present decide.
    // Its size field needs the explicit length 4, as a plain literal would end at the first zero
    // byte.
    const std::vector<Case> cases = {
        {"mono 16-bit", riff(formatChunk(1, 22050, 16) + chunk("data", samples(22050))), 0.5},
        {"stereo 16-bit", riff(formatChunk(2, 44100, 16) + chunk("data", samples(44100))), 0.25},
        {"mono 8-bit", riff(formatChunk(1, 8000, 8) + chunk("data", samples(2000))), 0.25},
        {"a chunk before the data",
         riff(formatChunk(1, 1000, 8) + chunk("LIST", "odd") + chunk("data", samples(750))), 0.75},
        {"data cut short",
         riff(formatChunk(1, 1000, 8)) + "data" + std::string("\xe8\x03\0\0", 4) + samples(500),
         0.5},
        {"no data", riff(formatChunk(1, 1000, 8) + chunk("data", "")), 0.0},
        {"no format", riff(chunk("data", samples(100))), 0.0},
        {"not a recording", "just some text, long enough to be read as a header", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.loadSound(0, writeRecording("sound.wav", c.bytes));
        unsigned int sound = 0;
        audio.startSound(sound, 0, false);
        // Even a silent slot gives out a handle, so 0 can mean that there is none.
        EXPECT_NE(sound, 0u);
        const double started = now;
        // The two checks close in on the end from both sides: a sound of 0.5 s still plays at
        // 0.495 s and is over at exactly 0.5 s.
        now = started + c.seconds * 0.99;
        EXPECT_EQ(audio.isPlaying(sound), c.seconds > 0.0);
        now = started + c.seconds;
        EXPECT_FALSE(audio.isPlaying(sound));
        audio.stopSound(sound);
        // The next case starts at a later time, so a length measured from zero instead of from the
        // sound's start would show.
        now += 10.0;
    }
}

TEST_F(HeadlessAudioTest, AMissingRecordingLeavesItsSlotSilent) {
    audio.loadSound(1, (folder.path / "missing.wav").string());
    unsigned int sound = 0;
    audio.startSound(sound, 1, false);
    EXPECT_FALSE(audio.isPlaying(sound));
    audio.stopSound(sound);
}

// Only a plain file is read: a FIFO would hold the start for ever and a link
// to /dev/zero would be read without end.
TEST_F(HeadlessAudioTest, WhatIsNotAPlainFileLeavesItsSlotSilent) {
    const Watchdog watchdog;
    for (const NotPlainFile& notPlain : kNotPlainFiles) {
        SCOPED_TRACE(notPlain.what);
        const std::filesystem::path path = folder.path / "sound.wav";
        // The slot held a sound before, which the refused file silences.
        audio.loadSound(2, writeRecording("plain.wav", riff(formatChunk(1, 1000, 8) +
                                                            chunk("data", samples(500)))));
        makeNotPlainFile(notPlain.kind, path);
        testing::internal::CaptureStderr();
        audio.loadSound(2, path.string());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "WARNING: Could not load sound file : '" + printableText(path.string()) + "'\n");
        unsigned int sound = 0;
        audio.startSound(sound, 2, false);
        EXPECT_FALSE(audio.isPlaying(sound));
        audio.stopSound(sound);
    }
}

TEST_F(HeadlessAudioTest, ALoopPlaysUntilStoppedAndItsHandleIsGivenOutAgain) {
    audio.loadSound(
        2, writeRecording("loop.wav", riff(formatChunk(1, 1000, 8) + chunk("data", samples(100)))));
    unsigned int loop = 0;
    unsigned int shot = 0;
    audio.startSound(loop, 2, true);
    audio.startSound(shot, 2, false);
    EXPECT_NE(loop, shot);
    // The recording lasts 100 / 1000 = 0.1 s, so the single shot is long over while the loop must
    // go on.
    now += 1000.0;
    EXPECT_TRUE(audio.isPlaying(loop));
    EXPECT_FALSE(audio.isPlaying(shot));
    audio.stopSound(loop);
    EXPECT_FALSE(audio.isPlaying(loop));
    // Stopping twice, or a handle never given out, does no harm.
    audio.stopSound(loop);
    audio.stopSound(12345);
    unsigned int next = 0;
    audio.startSound(next, 2, true);
    // The stopped loop's handle comes back. The shot has ended but has not been stopped, so its
    // handle is still held.
    EXPECT_EQ(next, loop);
    EXPECT_TRUE(audio.isPlaying(next));
    EXPECT_FALSE(audio.isPlaying(0));
    audio.stopSound(next);
    audio.stopSound(shot);
}

class HeadlessScreenTest : public ::testing::Test {
protected:
    // The script is shared through a static call, so it must be set before a test makes its
    // screen. The destructor takes it back before the script member is destroyed, which leaves no
    // pointer to a dead object for the next test.
    HeadlessScreenTest() { cScreen::useScript(&script); }
    ~HeadlessScreenTest() override { cScreen::useScript(nullptr); }

    cDeviceScript script;
};

TEST_F(HeadlessScreenTest, OpensNoWindowAndRunsOnItsScriptsClock) {
    cScreen screen(0, 0, false, eScreenMode::Headless);
    EXPECT_TRUE(screen.isHeadless());
    EXPECT_FALSE(screen.isWindowOpen());
    EXPECT_EQ(screen.windowGeneration(), 0);
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
    // Nothing of this may reach the graphics system, which was never started.
    screen.clear();
    screen.setViewOffset(0.5f, 0.0f);
    screen.pointerVisible = true;
    script.advance(1.5);
    screen.endFrame();
    EXPECT_DOUBLE_EQ(screen.readClock(), 1.5);
    // Sets back readClock but not runningTime: after 1.5 s, a reset and 0.25 s more, the one gives
    // 0.25 and the other 1.75.
    screen.resetClock();
    script.advance(0.25);
    EXPECT_DOUBLE_EQ(screen.readClock(), 0.25);
    EXPECT_DOUBLE_EQ(screen.runningTime(), 1.75);
}

TEST_F(HeadlessScreenTest, ReadsTheScriptsKeysAndPointer) {
    cScreen screen(640, 480, false, eScreenMode::Headless);
    screen.pointerVisible = true;
    script.keys[kKeyEscape] = true;
    // The middle of the 640 by 480 screen, which the pointer reports as 0, 0: its coordinates are
    // counted from the centre, not from a corner.
    script.moveMouse(320.0, 240.0);
    screen.endFrame();
    EXPECT_TRUE(screen.isKeyDown(kKeyEscape));
    EXPECT_FLOAT_EQ(screen.pointerX, 0.0f);
    EXPECT_FLOAT_EQ(screen.pointerY, 0.0f);
    EXPECT_FALSE(screen.isJoystickConnected(0));
}

}  // namespace
