/*
 * Turns canvases and samples into complete files in memory, and separately puts such bytes on
 * disk. Both picture encoders take 8-bit pixels from the canvas and let stb_image_write hand its
 * output to a callback that grows a vector, while the WAV encoder lays out its header field by
 * field. The writer knows nothing of formats, so a caller can encode everything before the first
 * file is touched. Failures to encode a picture or to write a file are thrown as
 * std::runtime_error.
 */
#include "output.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kRgbaChannels = 4;
constexpr int kBitsPerSample = 16;
constexpr int kBytesPerSample = kBitsPerSample / 8;
constexpr int kMonoChannels = 1;
constexpr std::uint16_t kPcmFormat = 1;
// The size of the format fields after the chunk's own size field: 2 + 2 + 4 + 4 + 2 + 2 bytes.
constexpr std::uint32_t kFormatChunkSize = 16;

// stb may deliver one picture in many pieces, in file order, so each piece goes at the end of the
// vector passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// Reads exactly four characters and writes no terminator, so a three-letter tag needs its trailing
// space, as in "fmt ".
void appendText(std::vector<unsigned char>& bytes, const char* fourCharacters) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<unsigned char>(fourCharacters[i]));
    }
}

// Shifting gives the low byte first whatever the machine's own byte order: 2036 in 4 bytes becomes
// F4 07 00 00. The size must not exceed 4, the width of the value.
void appendLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
    }
}

std::string systemError() {
    return std::strerror(errno);
}

}  // namespace

std::vector<unsigned char> encodeTga(const Canvas& canvas) {
    const std::vector<unsigned char> pixels = canvas.toRgba8();
    std::vector<unsigned char> bytes;
    // Plain rows keep the files simple for any TGA reader.
    stbi_write_tga_with_rle = 0;
    const int ok = stbi_write_tga_to_func(appendBytes, &bytes, canvas.width(), canvas.height(),
                                          kRgbaChannels, pixels.data());
    if (!ok) {
        throw std::runtime_error("cannot encode a picture");
    }
    return bytes;
}

std::vector<unsigned char> encodePng(const Canvas& canvas) {
    const std::vector<unsigned char> pixels = canvas.toRgba8();
    std::vector<unsigned char> bytes;
    const int ok =
        stbi_write_png_to_func(appendBytes, &bytes, canvas.width(), canvas.height(), kRgbaChannels,
                               pixels.data(), canvas.width() * kRgbaChannels);
    if (!ok) {
        throw std::runtime_error("cannot encode an icon");
    }
    return bytes;
}

std::vector<unsigned char> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto byteRate = static_cast<std::uint32_t>(sampleRate * kMonoChannels * kBytesPerSample);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataSize);
    appendText(bytes, "RIFF");
    // This field counts what follows it, the 44 header bytes less the first 8, plus the samples.
    // For 1000 samples the data takes 2000 bytes, the field says 2036 and the file is 2044 long.
    appendLittleEndian(bytes, 36 + dataSize, 4);
    appendText(bytes, "WAVE");
    appendText(bytes, "fmt ");
    appendLittleEndian(bytes, kFormatChunkSize, 4);
    appendLittleEndian(bytes, kPcmFormat, 2);
    appendLittleEndian(bytes, kMonoChannels, 2);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    appendLittleEndian(bytes, byteRate, 4);
    appendLittleEndian(bytes, kMonoChannels * kBytesPerSample, 2);
    appendLittleEndian(bytes, kBitsPerSample, 2);
    appendText(bytes, "data");
    appendLittleEndian(bytes, dataSize, 4);
    for (std::int16_t sample : samples) {
        appendLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

void writeFileAtomically(const std::string& folder, const std::string& name,
                         const std::vector<unsigned char>& bytes) {
    const std::string finalPath = folder + "/" + name;
    // The temporary file sits in the same folder because rename cannot cross file systems, and the
    // process id keeps two running generators off each other's file.
    const std::string tempPath = finalPath + ".tmp-" + std::to_string(getpid());
    std::FILE* file = std::fopen(tempPath.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write '" + tempPath + "': " + systemError());
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Taken before fclose, which can set errno itself.
    const std::string writeError = written ? "" : systemError();
    // fclose writes out what is still buffered, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(tempPath.c_str());
        throw std::runtime_error("cannot write '" + tempPath +
                                 "': " + (written ? systemError() : writeError));
    }
    // rename replaces an existing file in one step, so a reader finds either the old content or
    // the new.
    if (std::rename(tempPath.c_str(), finalPath.c_str()) != 0) {
        const std::string renameError = systemError();
        std::remove(tempPath.c_str());
        throw std::runtime_error("cannot replace '" + finalPath + "': " + renameError);
    }
}

}  // namespace assetgen
