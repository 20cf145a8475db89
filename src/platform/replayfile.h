// What a replay file holds, and its packing into bytes and back. A replay is
// everything a game is made from: the settings text as read, the line-up,
// each round's seed and every frame's clock reading and human controls, with
// checksums of the game's state to play it back against. The recorder fills
// one in memory and writes it once at the game's end; playback reads one.
// Nothing read is trusted: every count and length is checked against the
// file before anything is made from it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cReplayBody;
class cReplaySource;

// One row of the line-up.
struct ReplayPlayer {
    int controller = -1;  // -1 a computer player, else the controller 0..9
    std::string name;
    std::array<float, 3> colour{};
};

// The game's state checksum after a frame: after frame number frame (counted
// from 1), or before any when frame is 0.
struct ReplayChecksum {
    std::uint32_t frame = 0;
    std::uint64_t value = 0;
};

// What a file's header promises of its body, and where the body's parts lie:
// its packed bytes in the file, and where in the inflated body the frames
// and the checksums begin.
struct ReplayBodyPlace {
    std::uint32_t settingsLength = 0;
    int players = 0;
    int humans = 0;
    std::uint32_t roundSeedCount = 0;
    std::uint32_t frameCount = 0;
    std::uint32_t checksumCount = 0;
    std::uint64_t bodyLength = 0;
    std::uint64_t packedLength = 0;
    std::uint64_t packedFrom = 0;
    std::uint64_t framesAt = 0;
    std::uint64_t checksumsAt = 0;
};

// Why a file could not be read: not a replay of this program's version, or
// not a whole replay at all.
enum class eReplayFault { None, OtherVersion, Damaged };

class cReplayFile {
public:
    static constexpr std::uint32_t kFormatVersion = 1;
    // Bounds a reader holds the file to, far beyond any game.
    static constexpr std::size_t kLongestSettings = 1u << 20;
    static constexpr std::size_t kLongestName = 255;
    static constexpr std::size_t kLongestVersion = 64;
    static constexpr std::uint32_t kMostFrames = 1u << 24;
    // Every clock reading and the round limit lie below this many seconds.
    static constexpr double kLatestTime = 1.0e12;
    // No more frames than this pass without a checksum, however short they
    // are, so that a playback that has gone otherwise stops soon.
    static constexpr std::uint32_t kMostFramesUnchecked = 4096;
    static constexpr int kMostController = 9;
    static constexpr std::uint32_t kMostRounds = 1000000;
    static constexpr std::uint32_t kMostChecksums = 1u << 24;
    static constexpr int kFewestPlayers = 2;
    static constexpr int kMostPlayers = 8;

    // Control bits of a frame: the eleven controls from bit 0, and whether
    // the player's controller is present.
    static constexpr std::uint16_t kPresentBit = 1u << 15;

    std::string programVersion;
    std::string settingsText;
    std::vector<ReplayPlayer> players;
    int roundCount = 0;
    int gameNumber = 1;
    std::uint32_t gameSeed = 0;
    double step = 0.0;        // the simulation's frame time; 0 for a game in the window
    double roundLimit = 0.0;  // seconds after which a round was cut short; 0 for never
    std::vector<std::uint32_t> roundSeeds;
    // A replay made in memory (recorded, or decoded from bytes) holds its
    // frames here; a loaded file leaves them in the file, read as they are
    // played (cReplayFrames).
    std::vector<double> clocks;           // each frame's clock reading
    std::vector<std::uint16_t> controls;  // per frame, one entry per human player in order
    std::vector<ReplayChecksum> checksums;
    // The loaded file, kept open, and where its frames lie; null otherwise.
    std::shared_ptr<const cReplaySource> source;
    ReplayBodyPlace bodyPlace;

    int humanCount() const;
    std::uint32_t frameCount() const {
        return source != nullptr ? bodyPlace.frameCount : static_cast<std::uint32_t>(clocks.size());
    }

    // Whether bytes begin as every replay file does (the first kMagicLength
    // bytes are enough); says nothing of the rest.
    static bool startsLikeReplay(const std::string& bytes);
    static constexpr std::size_t kMagicLength = 8;

    // The whole file, compressed, of a replay made in memory; with place,
    // also where its parts lie in it.
    std::string encode(ReplayBodyPlace* place = nullptr) const;
    // Fills the replay, its frames too, from a file's bytes when it was
    // recorded by the running version, or answers the fault with the words
    // that say what is wrong (both versions, for a replay of another version).
    eReplayFault decode(const std::string& bytes, const std::string& runningVersion,
                        std::string& problem);
    // Checks the whole file at path, piece by piece, and keeps all of it but
    // its frames and checksums, which stay in the file, kept open for them;
    // the same faults as decode. A file that is missing, is not a plain file
    // or is larger than kLargestFile is damaged as well. Whatever the file
    // holds or claims, the reading holds little more than its settings text
    // and round seeds in memory.
    eReplayFault load(const std::string& path, const std::string& runningVersion,
                      std::string& problem);
    // The same check of a replay's bytes wherever they are; the replay keeps
    // the source for its frames.
    eReplayFault open(std::shared_ptr<const cReplaySource> from, const std::string& runningVersion,
                      std::string& problem);
    static constexpr std::size_t kLargestFile = std::size_t{256} << 20;

private:
    eReplayFault read(std::shared_ptr<const cReplaySource> from, const std::string& runningVersion,
                      std::string& problem, bool keepFrames);
    eReplayFault readHeader(const cReplaySource& source, const std::string& runningVersion,
                            std::string& problem, ReplayBodyPlace& body);
    bool readFrames(cReplayBody& body, const ReplayBodyPlace& place, bool keep);
    bool readChecksums(cReplayBody& body, const ReplayBodyPlace& place, bool keep);
};
