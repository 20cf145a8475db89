// The body of a replay file, inflated piece by piece as it is read, so that
// no replay, however long it is or claims to be, is ever held in memory whole:
// the replay reader checks a file through one, and a playback reads its
// frames and checksums through two more. Every read checks that the bytes
// are there; after the first that is not, every read answers 0 and ok()
// stays false. It never gives more than the body's promised length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/littleendian.h"

class cReplaySource;
struct z_stream_s;

class cReplayBody {
public:
    // The zlib stream of packedLength bytes from offset of the source, which
    // must inflate to exactly bodyLength bytes. The source outlives it.
    cReplayBody(const cReplaySource& source, std::uint64_t offset, std::uint64_t packedLength,
                std::uint64_t bodyLength);
    ~cReplayBody();
    cReplayBody(const cReplayBody&) = delete;
    cReplayBody& operator=(const cReplayBody&) = delete;

    bool ok() const { return good; }
    // Bytes of the body taken so far, and still to come.
    std::uint64_t taken() const { return takenBytes; }
    std::uint64_t left() const { return good ? bodyLength - takenBytes : 0; }

    bool take(void* into, std::size_t count);
    bool skip(std::uint64_t count);
    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    float f32() { return floatOfBits(u32()); }
    double f64() { return doubleOfBits(u64()); }
    bool text(std::size_t length, std::string& into);

    // Takes the rest of the body and answers whether the stream was whole:
    // it inflates to exactly the promised length and ends with the file.
    bool endsWhole();

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    std::uint64_t little(int count);
    bool inflateMore();
    bool inflateStep();
    void feedInput();
    bool streamEndsHere();

    const cReplaySource& source;
    std::uint64_t packedFrom = 0;
    std::uint64_t packedLength = 0;
    std::uint64_t bodyLength = 0;
    std::uint64_t packedRead = 0;
    std::uint64_t inflated = 0;  // bytes of the body made so far
    std::uint64_t takenBytes = 0;
    std::unique_ptr<z_stream_s> zlib;  // zlib's state, kept out of the header
    z_stream_s& stream;
    bool streamReady = false;
    bool streamEnded = false;
    bool good = true;
    std::array<unsigned char, kPiece> input{};
    std::array<unsigned char, kPiece> output{};
    std::size_t outputAt = 0;   // the next byte of output to take
    std::size_t outputEnd = 0;  // the end of the output made
};
