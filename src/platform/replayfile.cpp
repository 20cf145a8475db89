#include "platform/replayfile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/printabletext.h"
#include "platform/regularfile.h"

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
    void text8(const std::string& text) {
        u8(static_cast<std::uint8_t>(text.size()));
        bytes(text.data(), text.size());
    }
    std::string out;
};

// Every read checks that the bytes are there; after the first that is not,
// every read answers 0 and ok() stays false.
class cByteReader {
public:
    explicit cByteReader(const std::string& data, std::size_t from = 0) : data(data), at(from) {}
    bool ok() const { return good; }
    std::size_t left() const { return good ? data.size() - at : 0; }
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
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i) {
            value = (value << 8) | raw[i];
        }
        return value;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    float f32() {
        const std::uint32_t bits = u32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double f64() {
        const std::uint64_t bits = u64();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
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
    const std::string& data;
    std::size_t at = 0;
    bool good = true;
};

// What the header promises about the body.
struct BodyCounts {
    std::uint32_t settingsLength = 0;
    std::uint8_t playerCount = 0;
    std::uint8_t humanCount = 0;
    std::uint32_t roundSeedCount = 0;
    std::uint32_t frameCount = 0;
    std::uint32_t checksumCount = 0;
    std::uint64_t bodyLength = 0;
    std::uint64_t packedLength = 0;
};

// The most bytes a body with these counts can take; names may be shorter.
std::uint64_t longestBody(const BodyCounts& counts) {
    return std::uint64_t{counts.settingsLength} +
           std::uint64_t{counts.playerCount} * (kPlayerFixedBytes + cReplayFile::kLongestName) +
           kGameFieldBytes + 4ull * counts.roundSeedCount +
           std::uint64_t{counts.frameCount} * (8ull + 2ull * counts.humanCount) +
           kChecksumBytes * std::uint64_t{counts.checksumCount};
}

std::string compressed(const std::string& body) {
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

// Inflates exactly the promised length, or fails: a stream cut short, one
// that goes on past its length, or one that is no zlib stream at all.
bool decompressed(const std::string& packed, std::size_t packedFrom, std::uint64_t length,
                  std::string& body) {
    body.assign(static_cast<std::size_t>(length), '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + packedFrom));
    stream.avail_in = static_cast<uInt>(packed.size() - packedFrom);
    stream.next_out = reinterpret_cast<Bytef*>(body.data());
    stream.avail_out = static_cast<uInt>(body.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole;
}

bool readPlayers(cByteReader& reader, int count, std::vector<ReplayPlayer>& players) {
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

// In order of their frames, the last at the last frame, and never more than
// kMostFramesUnchecked frames apart.
bool checksumsCoverEveryFrame(const std::vector<ReplayChecksum>& checksums,
                              std::uint32_t frameCount) {
    std::uint32_t checked = 0;
    for (const ReplayChecksum& checksum : checksums) {
        if (checksum.frame < checked ||
            checksum.frame - checked > cReplayFile::kMostFramesUnchecked) {
            return false;
        }
        checked = checksum.frame;
    }
    return !checksums.empty() && checked == frameCount;
}

bool isHuman(const ReplayPlayer& player) {
    return player.controller >= 0;
}

}  // namespace

int cReplayFile::humanCount() const {
    return static_cast<int>(std::count_if(players.begin(), players.end(), isHuman));
}

std::string cReplayFile::encode() const {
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
    const std::size_t humans = static_cast<std::size_t>(humanCount());
    for (std::size_t frame = 0; frame < clocks.size(); ++frame) {
        body.f64(clocks[frame]);
        for (std::size_t h = 0; h < humans; ++h) {
            body.u16(controls[frame * humans + h]);
        }
    }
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
    file.bytes(packed.data(), packed.size());
    return file.out;
}

bool cReplayFile::startsLikeReplay(const std::string& bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

eReplayFault cReplayFile::decode(const std::string& bytes, const std::string& runningVersion,
                                 std::string& problem) {
    cByteReader header(bytes);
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
    BodyCounts counts;
    counts.settingsLength = header.u32();
    counts.playerCount = header.u8();
    counts.humanCount = header.u8();
    counts.roundSeedCount = header.u32();
    counts.frameCount = header.u32();
    counts.checksumCount = header.u32();
    counts.bodyLength = header.u64();
    counts.packedLength = header.u64();
    if (!header.ok()) {
        problem = "the header is cut short";
        return eReplayFault::Damaged;
    }
    if (counts.settingsLength > kLongestSettings || counts.playerCount < kFewestPlayers ||
        counts.playerCount > kMostPlayers || counts.humanCount > counts.playerCount ||
        counts.roundSeedCount > kMostRounds || counts.frameCount > kMostFrames ||
        counts.checksumCount > kMostChecksums || counts.checksumCount == 0 ||
        counts.frameCount == 0) {
        problem = counts.checksumCount == 0 ? "it holds no checksums"
                  : counts.frameCount == 0  ? "it holds no frames"
                                            : "a count in the header is out of range";
        return eReplayFault::Damaged;
    }
    if (counts.packedLength != header.left()) {
        problem = counts.packedLength > header.left() ? "the file is cut short"
                                                      : "there is more after the replay's end";
        return eReplayFault::Damaged;
    }
    // The body can be no longer than its counts allow nor than its packed
    // bytes can inflate to, so nothing larger than the file justifies is made.
    if (counts.bodyLength > longestBody(counts) ||
        counts.bodyLength > counts.packedLength * kWidestInflation + kInflationSlack ||
        counts.bodyLength > std::numeric_limits<uInt>::max()) {
        problem = "the length of its body is out of range";
        return eReplayFault::Damaged;
    }
    std::string body;
    if (!decompressed(bytes, header.position(), counts.bodyLength, body)) {
        problem = "its compressed data is damaged or cut short";
        return eReplayFault::Damaged;
    }

    cByteReader reader(body);
    reader.text(counts.settingsLength, settingsText);
    if (!readPlayers(reader, counts.playerCount, players) ||
        static_cast<std::uint8_t>(humanCount()) != counts.humanCount) {
        problem = "its line-up is damaged";
        return eReplayFault::Damaged;
    }
    const std::uint32_t rounds = reader.u32();
    gameNumber = static_cast<int>(std::min<std::uint32_t>(reader.u32(), kMostRounds));
    gameSeed = reader.u32();
    step = reader.f64();
    roundLimit = reader.f64();
    if (rounds == 0 || rounds > kMostRounds || counts.roundSeedCount > rounds ||
        !(step >= 0.0 && step <= 1.0) || !(roundLimit >= 0.0 && roundLimit < kLatestTime)) {
        problem = "its game settings are out of range";
        return eReplayFault::Damaged;
    }
    roundCount = static_cast<int>(rounds);
    const std::size_t fixedLeft = 4ull * counts.roundSeedCount +
                                  std::size_t{counts.frameCount} * (8u + 2u * counts.humanCount) +
                                  kChecksumBytes * std::size_t{counts.checksumCount};
    if (fixedLeft != reader.left()) {
        problem = "its length fields do not match its data";
        return eReplayFault::Damaged;
    }
    roundSeeds.resize(counts.roundSeedCount);
    for (std::uint32_t& seed : roundSeeds) {
        seed = reader.u32();
    }
    clocks.resize(counts.frameCount);
    controls.resize(std::size_t{counts.frameCount} * counts.humanCount);
    for (std::uint32_t frame = 0; frame < counts.frameCount; ++frame) {
        clocks[frame] = reader.f64();
        for (std::size_t h = 0; h < counts.humanCount; ++h) {
            controls[frame * counts.humanCount + h] = reader.u16();
        }
    }
    checksums.resize(counts.checksumCount);
    for (ReplayChecksum& checksum : checksums) {
        checksum.frame = reader.u32();
        checksum.value = reader.u64();
    }
    if (!std::all_of(clocks.begin(), clocks.end(),
                     [](double t) { return t >= 0.0 && t < kLatestTime; }) ||
        !checksumsCoverEveryFrame(checksums, counts.frameCount)) {
        problem = "its frames or checksums are out of order";
        return eReplayFault::Damaged;
    }
    return eReplayFault::None;
}

eReplayFault cReplayFile::load(const std::string& path, const std::string& runningVersion,
                               std::string& problem) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestFile) {
        problem = "it is larger than any replay (" + std::to_string(size) + " bytes)";
        return eReplayFault::Damaged;
    }
    std::string bytes;
    if (!readRegularFile(path, kLargestFile, bytes)) {
        problem = "it cannot be read as a file";
        return eReplayFault::Damaged;
    }
    return decode(bytes, runningVersion, problem);
}
