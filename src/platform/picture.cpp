#include "platform/picture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

#include "platform/regularfile.h"

namespace {

// The fixed header every TGA file begins with.
constexpr std::size_t kTgaHeaderSize = 18;
constexpr int kTgaColourMapped = 1;
constexpr int kTgaTrueColour = 2;
constexpr int kTgaGrey = 3;
constexpr int kTgaRunLength = 8;  // added to a kind when its pixels are packed in runs
constexpr unsigned char kRunPacket = 0x80;
constexpr unsigned char kPacketLength = 0x7f;

// The longest file an honest picture of the largest side needs: every pixel
// at 8 bytes (16-bit RGBA, the widest the decoder reads; a TGA's run-length
// packets at worst add one byte to each pixel of 4), a filter byte per row,
// and a megabyte for headers, colour maps, comments and chunk framing.
constexpr std::size_t kWidestPixel = 8;
constexpr std::size_t kRoomForHeaders = 1 << 20;
constexpr std::size_t kLongestFile =
    static_cast<std::size_t>(cPicture::kLargestSide) * (cPicture::kLargestSide * kWidestPixel + 1) +
    kRoomForHeaders;

unsigned readLittle16(const unsigned char* bytes) {
    return static_cast<unsigned>(bytes[0]) | static_cast<unsigned>(bytes[1]) << 8;
}

bool startsWith(const unsigned char* bytes, std::size_t size, const char* magic) {
    const std::size_t length = std::strlen(magic);
    return size >= length && std::memcmp(bytes, magic, length) == 0;
}

// TGA files carry no signature; the other kinds the decoder knows begin with
// one, so anything without one whose header reads as a TGA header is taken as one.
bool isTga(const unsigned char* bytes, std::size_t size) {
    const char* const otherKinds[] = {
        "\x89PNG", "\xff\xd8", "BM", "GIF8", "8BPS", "#?", "P5", "P6", "\x53\x80\xf6\x34"};
    for (const char* magic : otherKinds) {
        if (startsWith(bytes, size, magic)) {
            return false;
        }
    }
    if (size < kTgaHeaderSize || bytes[1] > 1) {
        return false;
    }
    const int kind = bytes[2] & ~kTgaRunLength;
    return kind == kTgaColourMapped || kind == kTgaTrueColour || kind == kTgaGrey;
}

// Walks the run-length packets without unpacking them: whether they cover
// every pixel before the data runs out.
bool packetsCoverPixels(const unsigned char* data, std::size_t size, std::uint64_t pixels,
                        std::size_t pixelBytes) {
    std::size_t at = 0;
    std::uint64_t covered = 0;
    while (covered < pixels) {
        if (at >= size) {
            return false;
        }
        const unsigned char packet = data[at++];
        const std::uint64_t count = (packet & kPacketLength) + 1u;
        const std::uint64_t stored = (packet & kRunPacket) != 0 ? pixelBytes : count * pixelBytes;
        if (size - at < stored) {
            return false;
        }
        at += static_cast<std::size_t>(stored);
        covered += count;
    }
    return true;
}

}  // namespace

void cPicture::FreePixels::operator()(unsigned char* pixels) const {
    stbi_image_free(pixels);
}

bool cPicture::holdsAllPixels(const unsigned char* bytes, std::size_t size) {
    if (!isTga(bytes, size)) {
        return true;
    }
    const std::size_t idLength = bytes[0];
    const bool hasColourMap = bytes[1] == 1;
    const std::size_t mapEntries = readLittle16(bytes + 5);
    const std::size_t mapEntryBytes = (bytes[7] + 7u) / 8u;
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(readLittle16(bytes + 12)) * readLittle16(bytes + 14);
    const std::size_t pixelBytes = (bytes[16] + 7u) / 8u;
    const std::size_t start =
        kTgaHeaderSize + idLength + (hasColourMap ? mapEntries * mapEntryBytes : 0);
    if (start > size || pixelBytes == 0) {
        return false;
    }
    if ((bytes[2] & kTgaRunLength) != 0) {
        return packetsCoverPixels(bytes + start, size - start, pixels, pixelBytes);
    }
    return pixels * pixelBytes <= size - start;
}

bool cPicture::decode(const unsigned char* bytes, std::size_t size, int largestSide) {
    data.reset();
    width = height = channels = 0;
    // The decoder takes its length as an int.
    constexpr std::size_t kLongestFile = 0x7fffffff;
    if (bytes == nullptr || size == 0 || size > kLongestFile) {
        return false;
    }
    // The game's pictures are TGA files; the decoder's other formats are never
    // given a file to read (its PNM header reading overflows on long numbers).
    if (!isTga(bytes, size)) {
        return false;
    }
    const int length = static_cast<int>(size);
    int wide = 0;
    int high = 0;
    int components = 0;
    // Only the header is read here: a picture the driver would refuse, or one
    // whose file ends early, is turned away before its pixels take any memory.
    const int side = std::min(largestSide, kLargestSide);
    if (!stbi_info_from_memory(bytes, length, &wide, &high, &components) || wide <= 0 ||
        high <= 0 || wide > side || high > side || !holdsAllPixels(bytes, size)) {
        return false;
    }
    stbi_set_flip_vertically_on_load(1);
    data.reset(stbi_load_from_memory(bytes, length, &wide, &high, &components, 0));
    if (!data || components < 1 || components > 4) {
        data.reset();
        return false;
    }
    width = wide;
    height = high;
    channels = components;
    return true;
}

bool cPicture::load(const std::string& path, int largestSide) {
    data.reset();
    width = height = channels = 0;
    // Reading may still fail for want of memory; the caller then reports the
    // file like any other it cannot load.
    try {
        std::string bytes;
        return readRegularFile(path, kLongestFile, bytes) &&
               decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      largestSide);
    } catch (const std::exception&) {
        data.reset();
        width = height = channels = 0;
        return false;
    }
}
