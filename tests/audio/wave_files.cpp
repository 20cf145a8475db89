/*
 * Builds wave files byte by byte and parses them back, so the result does not depend on the
 * machine's byte order. On the way out, recordingHeader lays down the 44 header bytes,
 * writeToneRecording appends the samples and writeBytes stores them. On the way in, readWaveOutput
 * loads the whole file, walks its chunks and fills a WaveOutput, which peakLevel and audibleSpan
 * then measure. The functions share no state beyond the constants, and a file that cannot be
 * opened reads as empty and so ends as no output.
 */
#include "wave_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr double kPi = 3.141592654;
constexpr int kHeaderBytes = 44;
constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kExtensibleTag = 0xFFFE;
constexpr int kBitsPerSample = 16;
constexpr int kSampleBytes = kBitsPerSample / 8;
constexpr int kMonoChannels = 1;
constexpr double kFullScale = 32767.0;

// Where the fields sit within a format chunk.
constexpr std::size_t kChannelsAt = 2;
constexpr std::size_t kSampleRateAt = 4;
constexpr std::size_t kBitsPerSampleAt = 14;
constexpr std::size_t kPlainFormatBytes = 16;
// An extensible format chunk carries the real format tag in the first two bytes of its sub-format
// identifier.
constexpr std::size_t kExtensibleSubFormatAt = 24;

void appendTag(std::vector<std::uint8_t>& bytes, const char* tag) {
    for (int letter = 0; letter < 4; ++letter) {
        bytes.push_back(static_cast<std::uint8_t>(tag[letter]));
    }
}

// Width may be at most 4, the size of value. 4000 (0x0FA0) written four bytes wide becomes A0 0F
// 00 00.
void appendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width) {
    for (int byte = 0; byte < width; ++byte) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
    }
}

// The caller must make sure that at + width lies within bytes; nothing is checked here. It starts
// at the highest byte, so A0 0F gives 0x0F and then 0x0FA0.
std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int byte = width - 1; byte >= 0; --byte) {
        value = (value << 8) | bytes[at + byte];
    }
    return value;
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool tagAt(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// An extensible chunk too short for its sub-format falls through to the last line and is refused,
// as its tag is not kPcmTag.
bool isPcmFormat(const std::vector<std::uint8_t>& bytes, std::size_t format, std::size_t size) {
    const std::uint32_t tag = readLittleEndian(bytes, format, 2);
    if (tag == kExtensibleTag && size >= kExtensibleSubFormatAt + 2) {
        return readLittleEndian(bytes, format + kExtensibleSubFormatAt, 2) == kPcmTag;
    }
    return tag == kPcmTag;
}

}  // namespace

std::vector<std::uint8_t> recordingHeader(int sampleRate, std::uint32_t dataBytes) {
    std::vector<std::uint8_t> bytes;
    appendTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4000 data bytes give 4036. The sum is
    // unsigned, so a huge dataBytes wraps instead of overflowing.
    appendLittleEndian(bytes, kHeaderBytes - 8 + dataBytes, 4);
    appendTag(bytes, "WAVE");
    appendTag(bytes, "fmt ");
    appendLittleEndian(bytes, kPlainFormatBytes, 4);
    appendLittleEndian(bytes, kPcmTag, 2);
    appendLittleEndian(bytes, kMonoChannels, 2);
    appendLittleEndian(bytes, sampleRate, 4);
    appendLittleEndian(bytes, sampleRate * kSampleBytes, 4);  // bytes per second
    appendLittleEndian(bytes, kSampleBytes, 2);               // bytes per frame
    appendLittleEndian(bytes, kBitsPerSample, 2);
    appendTag(bytes, "data");
    appendLittleEndian(bytes, dataBytes, 4);
    return bytes;
}

void writeToneRecording(const std::filesystem::path& path, int sampleRate, double seconds,
                        double frequency, double amplitude) {
    // Rounded, so that a product just under a whole number loses no sample: 22050 * 0.2 gives 4410
    // samples, 8820 bytes.
    const int sampleCount = static_cast<int>(std::lround(sampleRate * seconds));
    std::vector<std::uint8_t> bytes = recordingHeader(sampleRate, sampleCount * kSampleBytes);
    for (int i = 0; i < sampleCount; ++i) {
        const double level = amplitude * std::sin(2.0 * kPi * frequency * i / sampleRate);
        // Amplitude must not exceed 1, or the peaks no longer fit 16 bits.
        const auto sample = static_cast<std::int16_t>(std::lround(level * kFullScale));
        appendLittleEndian(bytes, static_cast<std::uint16_t>(sample), kSampleBytes);
    }
    writeBytes(path, bytes);
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::optional<WaveOutput> readWaveOutput(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readWholeFile(path);
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    WaveOutput output;
    bool formatKnown = false;
    std::size_t chunk = 12;
    while (chunk + 8 <= bytes.size()) {
        const std::size_t body = chunk + 8;
        // A chunk that claims more than the file holds is cut to what is there. The loop condition
        // keeps body within the file, so the subtraction cannot wrap.
        const std::size_t size =
            std::min<std::size_t>(readLittleEndian(bytes, chunk + 4, 4), bytes.size() - body);
        if (tagAt(bytes, chunk, "fmt ") && size >= kPlainFormatBytes) {
            if (!isPcmFormat(bytes, body, size) ||
                readLittleEndian(bytes, body + kBitsPerSampleAt, 2) != kBitsPerSample) {
                return std::nullopt;
            }
            output.channels = static_cast<int>(readLittleEndian(bytes, body + kChannelsAt, 2));
            output.sampleRate = static_cast<int>(readLittleEndian(bytes, body + kSampleRateAt, 4));
            // A data chunk met before this point is skipped like an unknown one, since its samples
            // could not be interpreted.
            formatKnown = true;
        } else if (tagAt(bytes, chunk, "data") && formatKnown) {
            for (std::size_t at = body; at + 2 <= body + size; at += 2) {
                output.samples.push_back(static_cast<std::int16_t>(readLittleEndian(bytes, at, 2)));
            }
            return output;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte: size 5
        // moves on by 8 + 5 + 1 = 14.
        chunk = body + size + (size % 2);
    }
    return std::nullopt;
}

int peakLevel(const WaveOutput& output) {
    // An int, because the magnitude of -32768 does not fit 16 bits.
    int peak = 0;
    for (const std::int16_t sample : output.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// Finds the outermost loud samples and divides their positions by the channel count to get frames.
// In stereo, loud samples from position 5 to 12 lie in frames 2 to 6, a span of 5; quiet frames in
// between count too.
std::size_t audibleSpan(const WaveOutput& output, int threshold) {
    const auto loud = [threshold](std::int16_t sample) {
        return std::abs(static_cast<int>(sample)) > threshold;
    };
    const auto first = std::find_if(output.samples.begin(), output.samples.end(), loud);
    if (output.channels <= 0 || first == output.samples.end()) {
        return 0;
    }
    const auto last = std::find_if(output.samples.rbegin(), output.samples.rend(), loud);
    const auto firstFrame =
        static_cast<std::size_t>(first - output.samples.begin()) / output.channels;
    const auto lastFrame =
        static_cast<std::size_t>(output.samples.rend() - last - 1) / output.channels;
    return lastFrame - firstFrame + 1;
}
