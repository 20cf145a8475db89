#include "platform/replayfile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/littleendian.h"
#include "platform/printabletext.h"
#include "platform/regularfile.h"
#include "platform/replaybody.h"
#include "platform/replaysource.h"

namespace {

// The file: an uncompressed header that says what follows and how large it
// is, then the body compressed by zlib, to the file's end.
constexpr char kMagic[cReplayFile::kMagicLength] = {'T', 'A', 'L', 'L', 'O', 'W', 'R', 'P'};
// zlib never expands data by more than this factor when it decompresses it.
constexpr std::uint64_t kWidestInflation = 1032;
constexpr std::uint64_t kInflationSlack = 64;
constexpr std::size_t kPlayerFixedBytes = 1 + 1 + 3 * 4;  // controller, name length, colour
constexpr std::size_t kGameFieldBytes = 4 + 4 + 4 + 8 + 8;
constexpr std::size_t kChecksumBytes = 4 + 8;

// Appends to out with the lowest byte first, by shifting rather than copying memory, so integers
// come out the same whatever the machine's byte order: u16(0x1234) adds 34, then 12. Floats go
// through their bits, so the exact value comes back.
class cByteWriter {
public:
    void bytes(const void* data, std::size_t count) {
        out.append(static_cast<const char*>(data), count);
    }
    void u8(std::uint8_t value) { out.push_back(static_cast<char>(value)); }
    void u16(std::uint16_t value) {
        for (int i = 0; i < 2; ++i) {
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void u64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void f32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    void f64(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u64(bits);
    }
    // One length byte goes first, so text may have at most 255 bytes; encode cuts names and the
    // version to fit before calling.
    void text8(const std::string& text) {
        u8(static_cast<std::uint8_t>(text.size()));
        bytes(text.data(), text.size());
    }
    std::string out;
};

// The file's uncompressed header: every read checks that the bytes are
// there; after the first that is not, every read answers 0 and ok() stays
// false.
class cByteReader {
public:
    explicit cByteReader(const std::string& data) : data(data) {}
    bool ok() const { return good; }
    std::size_t position() const { return at; }
    bool take(void* into, std::size_t count) {
        if (!good || count > data.size() - at) {
            good = false;
            std::memset(into, 0, count);
            return false;
        }
        std::memcpy(into, data.data() + at, count);
        at += count;
        return true;
    }
    std::uint64_t little(int count) {
        unsigned char raw[8] = {};
        take(raw, static_cast<std::size_t>(count));
        return fromLittleEndian(raw, count);
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    bool text(std::size_t length, std::string& into) {
        if (!good || length > data.size() - at) {
            good = false;
            return false;
        }
        into.assign(data, at, length);
        at += length;
        return true;
    }

private:
    // Held by reference: the string must outlive the reader and stay unchanged.
    const std::string& data;
    std::size_t at = 0;
    bool good = true;
};

// The most bytes a body with these counts can take; names may be shorter.
std::uint64_t longestBody(const ReplayBodyPlace& counts) {
    return std::uint64_t{counts.settingsLength} +
           static_cast<std::uint64_t>(counts.players) *
               (kPlayerFixedBytes + cReplayFile::kLongestName) +
           kGameFieldBytes + 4ull * counts.roundSeedCount +
           std::uint64_t{counts.frameCount} * (8ull + 2ull * static_cast<unsigned>(counts.humans)) +
           kChecksumBytes * std::uint64_t{counts.checksumCount};
}

std::string compressed(const std::string& body) {
    // compressBound gives room for the worst case; compress2 takes that as the space available and
    // changes packedLength to the bytes it used, to which the string is then cut.
    uLongf packedLength = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedLength, '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength,
                                 reinterpret_cast<const Bytef*>(body.data()),
                                 static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK) {
        return {};
    }
    packed.resize(packedLength);
    return packed;
}

bool readPlayers(cReplayBody& reader, int count, std::vector<ReplayPlayer>& players) {
    players.clear();
    for (int i = 0; i < count && reader.ok(); ++i) {
        ReplayPlayer player;
        player.controller = static_cast<std::int8_t>(reader.u8());
        if (player.controller < -1 || player.controller > cReplayFile::kMostController) {
            return false;
        }
        reader.text(reader.u8(), player.name);
        for (float& part : player.colour) {
            part = reader.f32();
        }
        players.push_back(player);
    }
    return reader.ok();
}

bool isHuman(const ReplayPlayer& player) {
    return player.controller >= 0;
}

}  // namespace

int cReplayFile::humanCount() const {
    return static_cast<int>(std::count_if(players.begin(), players.end(), isHuman));
}

std::string cReplayFile::encode(ReplayBodyPlace* place) const {
    cByteWriter body;
    body.bytes(settingsText.data(), settingsText.size());
    for (const ReplayPlayer& player : players) {
        body.u8(static_cast<std::uint8_t>(player.controller));
        body.text8(player.name.substr(0, kLongestName));
        for (const float part : player.colour) {
            body.f32(part);
        }
    }
    body.u32(static_cast<std::uint32_t>(roundCount));
    body.u32(static_cast<std::uint32_t>(gameNumber));
    body.u32(gameSeed);
    body.f64(step);
    body.f64(roundLimit);
    for (const std::uint32_t seed : roundSeeds) {
        body.u32(seed);
    }
    const std::uint64_t framesAt = body.out.size();
    const std::size_t humans = static_cast<std::size_t>(humanCount());
    for (std::size_t frame = 0; frame < clocks.size(); ++frame) {
        body.f64(clocks[frame]);
        for (std::size_t h = 0; h < humans; ++h) {
            body.u16(controls[frame * humans + h]);
        }
    }
    const std::uint64_t checksumsAt = body.out.size();
    for (const ReplayChecksum& checksum : checksums) {
        body.u32(checksum.frame);
        body.u64(checksum.value);
    }
    const std::string packed = compressed(body.out);

    cByteWriter file;
    file.bytes(kMagic, sizeof kMagic);
    file.u32(kFormatVersion);
    file.text8(programVersion.substr(0, kLongestVersion));
    file.u32(static_cast<std::uint32_t>(settingsText.size()));
    file.u8(static_cast<std::uint8_t>(players.size()));
    file.u8(static_cast<std::uint8_t>(humans));
    file.u32(static_cast<std::uint32_t>(roundSeeds.size()));
    file.u32(static_cast<std::uint32_t>(clocks.size()));
    file.u32(static_cast<std::uint32_t>(checksums.size()));
    file.u64(body.out.size());
    file.u64(packed.size());
    if (place != nullptr) {
        *place = {static_cast<std::uint32_t>(settingsText.size()),
                  static_cast<int>(players.size()),
                  static_cast<int>(humans),
                  static_cast<std::uint32_t>(roundSeeds.size()),
                  static_cast<std::uint32_t>(clocks.size()),
                  static_cast<std::uint32_t>(checksums.size()),
                  body.out.size(),
                  packed.size(),
                  file.out.size(),
                  framesAt,
                  checksumsAt};
    }
    file.bytes(packed.data(), packed.size());
    return file.out;
}

bool cReplayFile::startsLikeReplay(const std::string& bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

namespace {

// The header's fields in the order they are written; the longest header a
// version of 255 bytes can make.
constexpr std::size_t kLongestHeader = 8 + 4 + 1 + 255 + 4 + 1 + 1 + 4 + 4 + 4 + 8 + 8;

// Every problem with the body's structure is only the body's when its
// compressed stream is whole; else the stream's damage is the one named.
eReplayFault bodyFault(cReplayBody& body, const char* structural, std::string& problem) {
    problem = body.endsWhole() ? structural : "its compressed data is damaged or cut short";
    return eReplayFault::Damaged;
}

}  // namespace

eReplayFault cReplayFile::readHeader(const cReplaySource& source, const std::string& runningVersion,
                                     std::string& problem, ReplayBodyPlace& counts) {
    std::string start(
        static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), kLongestHeader)), '\0');
    start.resize(source.readAt(0, start.data(), start.size()));
    cByteReader header(start);
    char magic[sizeof kMagic] = {};
    if (!header.take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
        problem = "not a Tallowmere replay";
        return eReplayFault::Damaged;
    }
    const std::uint32_t format = header.u32();
    std::string version;
    header.text(header.u8(), version);
    if (!header.ok()) {
        problem = "the header is cut short";
        return eReplayFault::Damaged;
    }
    if (format != kFormatVersion || version != runningVersion) {
        problem = "recorded by Tallowmere " + printableText(version) + " (replay format " +
                  std::to_string(format) + "), this is Tallowmere " + runningVersion +
                  " (replay format " + std::to_string(kFormatVersion) + ")";
        return eReplayFault::OtherVersion;
    }
    programVersion = version;
    counts.settingsLength = header.u32();
    counts.players = header.u8();
    counts.humans = header.u8();
    counts.roundSeedCount = header.u32();
    counts.frameCount = header.u32();
    counts.checksumCount = header.u32();
    counts.bodyLength = header.u64();
    counts.packedLength = header.u64();
    if (!header.ok()) {
        problem = "the header is cut short";
        return eReplayFault::Damaged;
    }
    if (counts.settingsLength > kLongestSettings || counts.players < kFewestPlayers ||
        counts.players > kMostPlayers || counts.humans > counts.players ||
        counts.roundSeedCount > kMostRounds || counts.frameCount > kMostFrames ||
        counts.checksumCount > kMostChecksums || counts.checksumCount == 0 ||
        counts.frameCount == 0) {
        problem = counts.checksumCount == 0 ? "it holds no checksums"
                  : counts.frameCount == 0  ? "it holds no frames"
                                            : "a count in the header is out of range";
        return eReplayFault::Damaged;
    }
    const std::uint64_t packedLeft = source.size() - header.position();
    if (counts.packedLength != packedLeft) {
        problem = counts.packedLength > packedLeft ? "the file is cut short"
                                                   : "there is more after the replay's end";
        return eReplayFault::Damaged;
    }
    // The body can be no longer than its counts allow nor than its packed
    // bytes can inflate to, so nothing longer than the file justifies is read.
    if (counts.bodyLength > longestBody(counts) ||
        counts.bodyLength > counts.packedLength * kWidestInflation + kInflationSlack) {
        problem = "the length of its body is out of range";
        return eReplayFault::Damaged;
    }
    counts.packedFrom = header.position();
    return eReplayFault::None;
}

// One pass through the whole body, piece by piece: the head is kept, and
// every frame and checksum is checked and kept only when asked for.
eReplayFault cReplayFile::read(std::shared_ptr<const cReplaySource> from,
                               const std::string& runningVersion, std::string& problem,
                               bool keepFrames) {
    *this = cReplayFile{};
    ReplayBodyPlace place;
    const eReplayFault headerFault = readHeader(*from, runningVersion, problem, place);
    if (headerFault != eReplayFault::None) {
        return headerFault;
    }
    cReplayBody body(*from, place.packedFrom, place.packedLength, place.bodyLength);
    body.text(place.settingsLength, settingsText);
    if (!readPlayers(body, place.players, players) || humanCount() != place.humans) {
        return bodyFault(body, "its line-up is damaged", problem);
    }
    const std::uint32_t rounds = body.u32();
    gameNumber = static_cast<int>(std::min<std::uint32_t>(body.u32(), kMostRounds));
    gameSeed = body.u32();
    step = body.f64();
    roundLimit = body.f64();
    if (!body.ok() || rounds == 0 || rounds > kMostRounds || place.roundSeedCount > rounds ||
        !(step >= 0.0 && step <= 1.0) || !(roundLimit >= 0.0 && roundLimit < kLatestTime)) {
        return bodyFault(body, "its game settings are out of range", problem);
    }
    roundCount = static_cast<int>(rounds);
    const std::uint64_t frameBytes = 8u + 2u * static_cast<std::uint64_t>(place.humans);
    const std::uint64_t fixedLeft = 4ull * place.roundSeedCount + place.frameCount * frameBytes +
                                    kChecksumBytes * std::uint64_t{place.checksumCount};
    if (fixedLeft != body.left()) {
        return bodyFault(body, "its length fields do not match its data", problem);
    }
    roundSeeds.resize(place.roundSeedCount);
    for (std::uint32_t& seed : roundSeeds) {
        seed = body.u32();
    }
    place.framesAt = body.taken();
    place.checksumsAt = place.framesAt + place.frameCount * frameBytes;
    if (!readFrames(body, place, keepFrames) || !readChecksums(body, place, keepFrames)) {
        return bodyFault(body, "its frames or checksums are out of order", problem);
    }
    if (!body.endsWhole()) {
        problem = "its compressed data is damaged or cut short";
        return eReplayFault::Damaged;
    }
    if (!keepFrames) {
        source = std::move(from);
        bodyPlace = place;
    }
    return eReplayFault::None;
}

// Every clock reading a time the game can have; kept only when asked for.
bool cReplayFile::readFrames(cReplayBody& body, const ReplayBodyPlace& place, bool keep) {
    if (keep) {
        clocks.reserve(place.frameCount);
        controls.reserve(std::size_t{place.frameCount} * place.humans);
    }
    for (std::uint32_t frame = 0; frame < place.frameCount && body.ok(); ++frame) {
        const double clock = body.f64();
        if (!(clock >= 0.0 && clock < kLatestTime)) {
            return false;
        }
        if (keep) {
            clocks.push_back(clock);
        }
        for (int h = 0; h < place.humans; ++h) {
            const std::uint16_t held = body.u16();
            if (keep) {
                controls.push_back(held);
            }
        }
    }
    return body.ok();
}

// In order of their frames, the last at the last frame, and never more than
// kMostFramesUnchecked frames apart.
bool cReplayFile::readChecksums(cReplayBody& body, const ReplayBodyPlace& place, bool keep) {
    if (keep) {
        checksums.reserve(place.checksumCount);
    }
    std::uint32_t checked = 0;
    for (std::uint32_t i = 0; i < place.checksumCount && body.ok(); ++i) {
        ReplayChecksum checksum;
        checksum.frame = body.u32();
        checksum.value = body.u64();
        if (checksum.frame < checked || checksum.frame - checked > kMostFramesUnchecked) {
            return false;
        }
        checked = checksum.frame;
        if (keep) {
            checksums.push_back(checksum);
        }
    }
    return body.ok() && checked == place.frameCount;
}

eReplayFault cReplayFile::decode(const std::string& bytes, const std::string& runningVersion,
                                 std::string& problem) {
    return read(std::make_shared<const cReplaySource>(bytes), runningVersion, problem, true);
}

eReplayFault cReplayFile::load(const std::string& path, const std::string& runningVersion,
                               std::string& problem) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestFile) {
        problem = "it is larger than any replay (" + std::to_string(size) + " bytes)";
        return eReplayFault::Damaged;
    }
    auto opened = std::make_shared<const cReplaySource>(path, kLargestFile);
    if (!opened->isOpen()) {
        problem = "it cannot be read as a file";
        return eReplayFault::Damaged;
    }
    return open(std::move(opened), runningVersion, problem);
}

eReplayFault cReplayFile::open(std::shared_ptr<const cReplaySource> from,
                               const std::string& runningVersion, std::string& problem) {
    return read(std::move(from), runningVersion, problem, false);
}
