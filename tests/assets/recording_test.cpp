// The generated recordings: well-formed mono 16-bit WAV files the sound loader
// accepts, loud but never clipped, one-shots that start and end in silence,
// and looping sounds that join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
// The largest positive 16-bit sample; the negative side reaches one further, to -32768.
constexpr int kFullScale = 32767;

// The format fields may be filled in even when loading fails, so tests check parsed before they
// use anything else.
struct Recording {
    bool parsed = false;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;

    float seconds() const {
        return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    }
};

// Starts at the highest byte and shifts down to the lowest: the bytes 22 56 00 00 (hex) give
// 0x5622, which is 22050. The caller must have checked that the bytes exist, and size may be at
// most 4.
std::uint32_t readLittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Compares exactly four characters, so "fmt " needs its trailing blank. The length check comes
// first and makes a short file give false.
bool hasText(const std::vector<unsigned char>& bytes, std::size_t at, const char* text) {
    return bytes.size() >= at + 4 &&
           std::equal(text, text + 4, bytes.begin() + static_cast<long>(at));
}

// Reads the RIFF chunks in order, as any WAV reader would; a header whose
// sizes do not add up leaves the recording unparsed.
Recording loadRecording(const std::string& name) {
    const std::string path = std::string(TALLOWMERE_ASSET_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    Recording recording;
    // The order matters: once "WAVE" is found at 8 there are at least 12 bytes, so the size at 4
    // can be read. That size leaves out the first 8 bytes of the file, hence the + 8.
    if (!hasText(bytes, 0, "RIFF") || !hasText(bytes, 8, "WAVE") ||
        readLittleEndian(bytes, 4, 4) + 8 != bytes.size()) {
        return recording;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = readLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Checked before any of the chunk's contents are read, as its size comes straight from the
        // file.
        if (body + size > bytes.size()) {
            return recording;
        }
        if (hasText(bytes, at, "fmt ") && size >= 16) {
            if (readLittleEndian(bytes, body, 2) != 1) {  // plain PCM only
                return recording;
            }
            recording.channels = static_cast<int>(readLittleEndian(bytes, body + 2, 2));
            recording.sampleRate = static_cast<int>(readLittleEndian(bytes, body + 4, 4));
            recording.bitsPerSample = static_cast<int>(readLittleEndian(bytes, body + 14, 2));
            const std::uint32_t blockAlign = readLittleEndian(bytes, body + 12, 2);
            const std::uint32_t byteRate = readLittleEndian(bytes, body + 8, 4);
            // The derived fields must agree with the basic ones: mono 16-bit at 22050 needs a
            // block of 2 bytes and 44100 bytes per second. On a mismatch haveFormat stays false,
            // the data chunk is passed over and parsed stays false.
            haveFormat = blockAlign == static_cast<std::uint32_t>(recording.channels *
                                                                  recording.bitsPerSample / 8) &&
                         byteRate == blockAlign * static_cast<std::uint32_t>(recording.sampleRate);
        } else if (hasText(bytes, at, "data") && haveFormat && recording.bitsPerSample == 16) {
            // Stops before an odd last byte, which is no whole sample.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                // The cast restores the sign: 0xFFFF becomes -1.
                recording.samples.push_back(
                    static_cast<std::int16_t>(readLittleEndian(bytes, body + i, 2)));
            }
            recording.parsed = true;
        }
        // Chunks start at even offsets, and the pad byte is not part of the size: a chunk of 5
        // bytes takes up 6.
        at = body + size + (size % 2);
    }
    return recording;
}

struct RecordingKind {
    const char* name;
    float seconds;  // about
    // Chooses the checks: loops are tested at their join, the others for silence at both ends.
    bool looping;
};

// Every sound slot of the game.
const std::array<RecordingKind, 10> kRecordings = {{
    {"fireshell.wav", 0.6f, false},
    {"shelldeath.wav", 1.2f, false},
    {"quake.wav", 2.0f, true},
    {"jumpjets.wav", 1.0f, true},
    {"missile.wav", 1.0f, true},
    {"launchmissile.wav", 0.8f, false},
    {"missiledeath.wav", 1.2f, false},
    {"nuke.wav", 3.0f, false},
    {"machinegun.wav", 0.5f, true},
    {"metal.wav", 0.3f, false},
}};

// Loudness as a fraction of full scale. The squares are summed in double, as they would soon
// overflow an int. Needs at least one sample.
float rootMeanSquare(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) / kFullScale);
}

int peak(const std::vector<std::int16_t>& samples) {
    int highest = 0;
    for (std::int16_t s : samples) {
        // Taken as int, -32768 has the magnitude 32768, so a sample at the negative rail also
        // fails the clipping check.
        highest = std::max(highest, std::abs(static_cast<int>(s)));
    }
    return highest;
}

// The average change between neighbouring samples, used as the yardstick for a loop's join. It
// divides by the number of steps, one less than the samples, so it needs at least two.
float meanStep(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        sum += std::abs(samples[i] - samples[i - 1]);
    }
    return static_cast<float>(sum / static_cast<double>(samples.size() - 1));
}

TEST(Recordings, EverySoundSlotIsAMonoSixteenBitWaveOfTheRightLength) {
    for (const RecordingKind& kind : kRecordings) {
        SCOPED_TRACE(kind.name);
        const Recording recording = loadRecording(kind.name);
        ASSERT_TRUE(recording.parsed);
        EXPECT_EQ(recording.channels, 1);
        EXPECT_EQ(recording.sampleRate, kSampleRate);
        EXPECT_EQ(recording.bitsPerSample, 16);
        // A tenth either way: the 2 second quake may last 1.8 to 2.2 seconds.
        EXPECT_NEAR(recording.seconds(), kind.seconds, kind.seconds * 0.1f);
    }
}

TEST(Recordings, AreClearlyAudibleAndPeakJustBelowFullScaleWithoutClipping) {
    for (const RecordingKind& kind : kRecordings) {
        SCOPED_TRACE(kind.name);
        const Recording recording = loadRecording(kind.name);
        ASSERT_TRUE(recording.parsed);
        EXPECT_GT(rootMeanSquare(recording.samples), 0.03f);
        const int highest = peak(recording.samples);
        EXPECT_LT(highest, kFullScale);  // no sample sits at the rail
        // Together with the line above, the peak must lie from 26214 to 32766.
        EXPECT_GT(highest, kFullScale * 8 / 10);
    }
}

TEST(Recordings, OneShotsStartAndEndInSilence) {
    // About one percent of full scale, 327.
    constexpr int kQuiet = kFullScale / 100;
    for (const RecordingKind& kind : kRecordings) {
        if (kind.looping) {
            continue;
        }
        SCOPED_TRACE(kind.name);
        const Recording recording = loadRecording(kind.name);
        ASSERT_TRUE(recording.parsed);
        EXPECT_LE(std::abs(recording.samples.front()), kQuiet);
        EXPECT_LE(std::abs(recording.samples.back()), kQuiet);
    }
}

TEST(Recordings, LoopsJoinTheirLastSampleToTheirFirstWithoutAClick) {
    for (const RecordingKind& kind : kRecordings) {
        if (!kind.looping) {
            continue;
        }
        SCOPED_TRACE(kind.name);
        const Recording recording = loadRecording(kind.name);
        ASSERT_TRUE(recording.parsed);
        const float seam = std::abs(recording.samples.front() - recording.samples.back());
        // The limit follows the recording's own roughness: with a mean step of 200 the join may
        // jump by up to 600, while a smoother sound must join more closely.
        EXPECT_LE(seam, 3.0f * meanStep(recording.samples));
        // The loop also carries on in the same direction: the step across the
        // join is close to the steps just before it.
        const std::size_t n = recording.samples.size();
        const int before = recording.samples[n - 1] - recording.samples[n - 2];
        const int across = recording.samples[0] - recording.samples[n - 1];
        // Catches a kink that the size of the seam alone would miss: steps of +100 before the join
        // and -100 across it are equally small but differ by 200.
        EXPECT_LE(std::abs(across - before), 3.0f * meanStep(recording.samples));
    }
}

TEST(Recordings, MachineGunLoopHoldsAWholeNumberOfShotsAtTenPerSecond) {
    const Recording recording = loadRecording("machinegun.wav");
    ASSERT_TRUE(recording.parsed);
    // 2205 samples. The recording of about half a second holds five periods, 11025 samples; a
    // partial period at the end would upset the rhythm at each repeat.
    constexpr std::size_t kShotPeriod = kSampleRate / 10;
    EXPECT_EQ(recording.samples.size() % kShotPeriod, 0u);
    // Each period starts with a shot: its loudest moment lies near its start.
    for (std::size_t start = 0; start + kShotPeriod <= recording.samples.size();
         start += kShotPeriod) {
        const auto first = recording.samples.begin() + static_cast<long>(start);
        // Compares magnitudes, since the strongest swing of a shot may be negative.
        const auto loudest = std::max_element(
            first, first + static_cast<long>(kShotPeriod),
            [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
        // The peak must come within the first fifth of the period, before sample 441 or about 20
        // ms.
        EXPECT_LT(loudest - first, static_cast<long>(kShotPeriod / 5)) << "period at " << start;
    }
}

}  // namespace
