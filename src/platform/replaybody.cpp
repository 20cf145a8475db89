#include "platform/replaybody.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/littleendian.h"
#include "platform/replaysource.h"

cReplayBody::cReplayBody(const cReplaySource& source, std::uint64_t offset,
                         std::uint64_t packedLength, std::uint64_t bodyLength)
    : source(source),
      packedFrom(offset),
      packedLength(packedLength),
      bodyLength(bodyLength),
      zlib(std::make_unique<z_stream_s>()),
      stream(*zlib) {
    streamReady = inflateInit(&stream) == Z_OK;
    good = streamReady;
}

cReplayBody::~cReplayBody() {
    if (streamReady) {
        inflateEnd(&stream);
    }
}

bool cReplayBody::take(void* into, std::size_t count) {
    auto* out = static_cast<unsigned char*>(into);
    std::size_t done = 0;
    while (good && done < count) {
        if (outputAt == outputEnd && !inflateMore()) {
            good = false;
            break;
        }
        const std::size_t piece = std::min(count - done, outputEnd - outputAt);
        std::memcpy(out + done, output.data() + outputAt, piece);
        outputAt += piece;
        done += piece;
        takenBytes += piece;
    }
    if (!good) {
        std::memset(out, 0, count);
    }
    return good;
}

bool cReplayBody::skip(std::uint64_t count) {
    std::array<unsigned char, 4096> scratch{};
    while (good && count > 0) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, scratch.size()));
        take(scratch.data(), piece);
        count -= piece;
    }
    return good;
}

std::uint64_t cReplayBody::little(int count) {
    unsigned char raw[8] = {};
    take(raw, static_cast<std::size_t>(count));
    return fromLittleEndian(raw, count);
}

bool cReplayBody::text(std::size_t length, std::string& into) {
    if (!good || length > left()) {
        good = false;
        return false;
    }
    into.assign(length, '\0');
    return take(into.data(), length);
}

// The next packed bytes, when zlib has used up the last ones.
void cReplayBody::feedInput() {
    if (stream.avail_in > 0) {
        return;
    }
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(input.size(), packedLength - packedRead));
    const std::size_t got =
        wanted == 0
            ? 0
            : source.readAt(packedFrom + packedRead, reinterpret_cast<char*>(input.data()), wanted);
    packedRead += got;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(got);
}

// One call of zlib with whatever input there is: false when it made no
// progress (the packed bytes are used up) or found the stream damaged.
bool cReplayBody::inflateStep() {
    feedInput();
    const uInt inputBefore = stream.avail_in;
    const uInt outputBefore = stream.avail_out;
    const int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
        streamEnded = true;
        return true;
    }
    const bool moved = stream.avail_in != inputBefore || stream.avail_out != outputBefore;
    return (result == Z_OK || result == Z_BUF_ERROR) && moved;
}

// Fills the output with the body's next bytes, never past its length: false
// when the stream is damaged, ends early or its file is cut short.
bool cReplayBody::inflateMore() {
    const std::uint64_t wanted = std::min<std::uint64_t>(output.size(), bodyLength - inflated);
    if (!streamReady || streamEnded || wanted == 0) {
        return false;
    }
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(wanted);
    while (stream.avail_out > 0 && !streamEnded && inflateStep()) {
    }
    outputAt = 0;
    outputEnd = static_cast<std::size_t>(wanted) - stream.avail_out;
    inflated += outputEnd;
    return outputEnd > 0;
}

// With the whole length made: zlib says the stream ends there, without one
// byte more, and every packed byte has been used.
bool cReplayBody::streamEndsHere() {
    unsigned char beyond = 0;
    stream.next_out = &beyond;
    stream.avail_out = 1;
    while (!streamEnded && stream.avail_out == 1 && inflateStep()) {
    }
    return streamEnded && stream.avail_out == 1 && stream.avail_in == 0 &&
           packedRead == packedLength;
}

bool cReplayBody::endsWhole() {
    skip(left());
    return good && inflated == bodyLength && streamEndsHere();
}
