// What the game's sound sends to the speakers, heard through OpenAL Soft's wave-file
// writer: the device writes every mixed frame to a file, which a test reads back once the
// device has closed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/printabletext.h"
#include "support/boundedwait.h"
#include "support/notplainfiles.h"
#include "wave_files.h"

namespace fs = std::filesystem;

namespace {

// A short tone, as the game's own recordings are.
constexpr int kToneRate = 22050;
constexpr double kToneSeconds = 0.2;
constexpr double kToneFrequency = 440.0;
constexpr double kToneAmplitude = 0.5;

// The device writes 16-bit stereo at 44.1 kHz without dither, so silence is exact zeros.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputFrameBytes = kOutputChannels * 2;

// Louder than any rounding at the edges of the tone, far quieter than the tone itself.
constexpr int kAudibleLevel = 64;
constexpr int kToneLevelAtLeast = 3000;

// Enough output for silence to mean something: far longer than one mixing period.
constexpr double kStretchOfSilence = 0.1;

constexpr std::size_t framesOf(double seconds) {
    return static_cast<std::size_t>(seconds * kOutputRate);
}

// A death test runs this program again in a child process; the child joins its parent's
// room instead of making one that nobody would clear away.
constexpr const char* kRoomVariable = "TALLOWMERE_AUDIO_TEST_ROOM";

// OpenAL Soft reads its settings once, when the process opens its first device, so all
// tests here share one output file, arranged before the first cAudio is built.
class ListeningRoom {
public:
    ListeningRoom() {
        const char* parentRoom = std::getenv(kRoomVariable);
        if (parentRoom != nullptr && parentRoom[0] != '\0') {
            useFolder(parentRoom);
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "tallowmere-audio-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no scratch folder under " << fs::temp_directory_path();
            return;
        }
        useFolder(pattern);
        owned = true;
        writeToneRecording(tone, kToneRate, kToneSeconds, kToneFrequency, kToneAmplitude);
        writeSettings();
        setenv(kRoomVariable, folder.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", settings.c_str(), 1);
    }
    ~ListeningRoom() {
        if (owned) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }

    fs::path folder;
    fs::path output;    // what the device writes
    fs::path tone;      // the recording the tests play
    fs::path settings;  // OpenAL Soft's settings for this process

private:
    bool owned = false;

    void useFolder(const fs::path& path) {
        folder = path;
        output = folder / "speakers.wav";
        tone = folder / "tone.wav";
        settings = folder / "openal.conf";
    }

    void writeSettings() const {
        std::ofstream file(settings);
        file << "[general]\n"
             << "channels = stereo\n"
             << "frequency = " << kOutputRate << "\n"
             << "sample-type = int16\n"
             << "dither = false\n"
             << "[wave]\n"
             << "file = " << withoutVariables(output.string()) << "\n";
    }

    // OpenAL Soft expands $NAME in its settings; "$$" keeps a plain dollar sign.
    static std::string withoutVariables(const std::string& text) {
        std::string escaped;
        for (const char c : text) {
            escaped += c == '$' ? std::string("$$") : std::string(1, c);
        }
        return escaped;
    }
};

const ListeningRoom& room() {
    static const ListeningRoom listening;
    return listening;
}

std::uintmax_t outputBytes() {
    std::error_code missing;
    const std::uintmax_t bytes = fs::file_size(room().output, missing);
    return missing ? 0 : bytes;
}

// Far longer than any sound here takes to play, well within the test's timeout.
constexpr std::chrono::seconds kLongestWait{20};

// The device writes at the pace of real playback, so waiting for frames in the file
// means waiting for that much sound to have been mixed.
void waitForMoreOutput(std::size_t frames) {
    const std::uintmax_t target = outputBytes() + frames * kOutputFrameBytes;
    EXPECT_TRUE(waitInRealTime([&] { return outputBytes() >= target; }, kLongestWait,
                               "the device to write its output"));
}

void waitUntilStopped(const cAudio& audio, unsigned int handle) {
    EXPECT_TRUE(
        waitInRealTime([&] { return !audio.isPlaying(handle); }, kLongestWait, "the sound to end"));
}

void playToTheEnd(cAudio& audio, int slot) {
    unsigned int handle = 0;
    audio.startSound(handle, slot, false);
    waitUntilStopped(audio, handle);
    audio.stopSound(handle);
}

WaveOutput heardOutput() {
    const std::optional<WaveOutput> output = readWaveOutput(room().output);
    if (!output) {
        ADD_FAILURE() << "the device left no 16-bit wave file at " << room().output;
        return {};
    }
    EXPECT_EQ(output->channels, kOutputChannels);
    EXPECT_EQ(output->sampleRate, kOutputRate);
    return *output;
}

double seconds(std::size_t frames) {
    return static_cast<double>(frames) / kOutputRate;
}

std::string loadCapturingStderr(cAudio& audio, int slot, const fs::path& path) {
    testing::internal::CaptureStderr();
    audio.loadSound(slot, path.string());
    return testing::internal::GetCapturedStderr();
}

// The room must be arranged before any test's first cAudio opens the device.
class SoundOutput : public testing::Test {
protected:
    static void SetUpTestSuite() { room(); }
};

}  // namespace

TEST_F(SoundOutput, ARecordingPlaysOnceAtItsOwnLengthBesideASilentSlot) {
    {
        cAudio audio(2);
        audio.loadSound(1, room().tone.string());
        // Loaded second, so a silent slot that spilt into its neighbour would mute the tone.
        loadCapturingStderr(audio, 0, room().folder / "nuke.wav");

        playToTheEnd(audio, 0);
        playToTheEnd(audio, 1);
    }
    const WaveOutput output = heardOutput();
    EXPECT_GT(peakLevel(output), kToneLevelAtLeast);
    EXPECT_NEAR(seconds(audibleSpan(output, kAudibleLevel)), kToneSeconds, 0.01);
}

TEST_F(SoundOutput, UnreadableRecordingsAreReportedAndTheirSlotsPlaySilence) {
    // A recording given as bytes, missing, or something that is not a plain file.
    enum eKind { Bytes, Missing, NotPlain };
    struct UnreadableRecording {
        const char* what;
        const char* name;
        std::vector<std::uint8_t> bytes;
        eKind kind = Bytes;
        eNotPlain notPlain = eNotPlain::Folder;
    };
    const std::string notARecording = "[Graphics]\nFullscreen = 0\n";
    std::vector<std::uint8_t> cutShort = recordingHeader(kToneRate, 4000);
    cutShort.resize(cutShort.size() + 6, 0);  // three samples of the two thousand promised
    // A header that claims nearly four gigabytes over a handful of samples.
    std::vector<std::uint8_t> promisingTooMuch = recordingHeader(kToneRate, 0xfffffff0u);
    promisingTooMuch.resize(promisingTooMuch.size() + 8, 0);
    const std::vector<UnreadableRecording> recordings = {
        {"missing", "missing.wav", {}, Missing},
        {"empty", "empty.wav", {}},
        {"text", "text.wav", {notARecording.begin(), notARecording.end()}},
        {"cut short", "truncated.wav", cutShort},
        {"promising more than the file holds", "huge.wav", promisingTooMuch},
        {"without samples", "nosamples.wav", recordingHeader(kToneRate, 0)},
        {"a FIFO nobody writes to", "fifo.wav", {}, NotPlain, eNotPlain::Fifo},
        {"a link to /dev/zero", "zero.wav", {}, NotPlain, eNotPlain::LinkToEndlessDevice},
        {"a folder", "folder.wav", {}, NotPlain, eNotPlain::Folder},
    };
    {
        cAudio audio(static_cast<int>(recordings.size()));
        for (int slot = 0; slot < static_cast<int>(recordings.size()); ++slot) {
            const UnreadableRecording& recording = recordings[slot];
            SCOPED_TRACE(recording.what);
            const fs::path path = room().folder / recording.name;
            if (recording.kind == Bytes) {
                writeBytes(path, recording.bytes);
            } else if (recording.kind == NotPlain) {
                makeNotPlainFile(recording.notPlain, path);
            }
            const std::string printed = loadCapturingStderr(audio, slot, path);
            const std::string warning =
                "WARNING: Could not load sound file : '" + printableText(path.string()) + "'\n";
            EXPECT_NE(printed.find(warning), std::string::npos)
                << "standard error held: '" << printed << "'";

            playToTheEnd(audio, slot);
        }
        waitForMoreOutput(framesOf(kStretchOfSilence));
    }
    const WaveOutput output = heardOutput();
    EXPECT_GE(output.frameCount(), framesOf(kStretchOfSilence));
    EXPECT_EQ(peakLevel(output), 0);
}

TEST_F(SoundOutput, ALoopingSoundPlaysUntilItsOwnerStopsIt) {
    const std::size_t toneFrames = framesOf(kToneSeconds);
    {
        cAudio audio(1);
        audio.loadSound(0, room().tone.string());
        unsigned int handle = 0;
        audio.startSound(handle, 0, true);
        waitForMoreOutput(3 * toneFrames);
        EXPECT_TRUE(audio.isPlaying(handle));
        audio.stopSound(handle);
        EXPECT_FALSE(audio.isPlaying(handle));
        waitForMoreOutput(toneFrames);
    }
    const WaveOutput output = heardOutput();
    EXPECT_GT(seconds(audibleSpan(output, kAudibleLevel)), 2.5 * kToneSeconds);

    const std::size_t tailFrames = toneFrames / 2;
    ASSERT_GT(output.frameCount(), tailFrames);
    WaveOutput tail = output;
    tail.samples.erase(tail.samples.begin(), tail.samples.end() - tailFrames * kOutputChannels);
    EXPECT_EQ(peakLevel(tail), 0) << "the sound went on after it was stopped";
}

// Looping sounds here, so that no test depends on being quick enough to catch a short
// sound before it ends.
TEST_F(SoundOutput, TwoStartsOfOneSlotPlayOverEachOther) {
    cAudio audio(1);
    audio.loadSound(0, room().tone.string());
    unsigned int first = 0;
    unsigned int second = 0;
    audio.startSound(first, 0, true);
    audio.startSound(second, 0, true);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));
    audio.stopSound(first);
    EXPECT_TRUE(audio.isPlaying(second)) << "stopping one sound cut the other";
    audio.stopSound(second);
}

TEST_F(SoundOutput, SoundStartsAgainAfterAnEarlierAudioClosedTheDevice) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        cAudio audio(1);
        audio.loadSound(0, room().tone.string());
        unsigned int handle = 0;
        audio.startSound(handle, 0, true);
        EXPECT_TRUE(audio.isPlaying(handle));
        waitForMoreOutput(framesOf(kToneSeconds));
        audio.stopSound(handle);
    }
    EXPECT_GT(peakLevel(heardOutput()), kToneLevelAtLeast);
}

TEST_F(SoundOutput, ASlotOutsideTheTableIsRefused) {
    // The device's mixing threads make a plain fork unsafe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cAudio audio(1);
    const std::string tone = room().tone.string();
    EXPECT_DEBUG_DEATH(audio.loadSound(1, tone), "sound slot within the table");
    EXPECT_DEBUG_DEATH(audio.loadSound(-1, tone), "sound slot within the table");
    EXPECT_DEBUG_DEATH(playToTheEnd(audio, 1), "sound slot within the table");
}
