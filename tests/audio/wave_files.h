// Writing the recordings the sound tests play and reading back what OpenAL Soft's
// wave-file output wrote, so a test can tell sound from silence.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Writes a mono 16-bit recording of a sine tone.
void writeToneRecording(const std::filesystem::path& path, int sampleRate, double seconds,
                        double frequency, double amplitude);

// Writes the bytes as they are, for files that are not recordings at all.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// The header of a mono 16-bit recording whose samples are said to take dataBytes; a test
// appends as many or as few as it likes.
std::vector<std::uint8_t> recordingHeader(int sampleRate, std::uint32_t dataBytes);

struct WaveOutput {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // interleaved frames

    std::size_t frameCount() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Reads a 16-bit PCM wave file, plain or extensible; nothing when it is not one.
std::optional<WaveOutput> readWaveOutput(const std::filesystem::path& path);

// The loudest sample, as a magnitude.
int peakLevel(const WaveOutput& output);

// Frames from the first to the last frame that holds a sample louder than threshold;
// 0 when none does.
std::size_t audibleSpan(const WaveOutput& output, int threshold);
