// The replays folder: a name from the start's local time and a counter, the
// folder made when it is missing, only the newest replays kept, and a folder
// that cannot be written reported as such.
#include "platform/replayfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/scratchfolder.h"

namespace {

namespace fs = std::filesystem;

// What the folder checks of a replay before it removes one: its first bytes.
const std::string kReplayBytes = "TALLOWRP and the rest of a replay";

// A set ignores the order in which the directory is scanned. A folder that does not exist makes
// the iterator throw, which fails the test.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ReplayFolder, TwoGamesOfOneSecondGetTheirOwnCounterInAFolderMadeForThem) {
    const ScratchFolder scratch("tallowmere-replays");
    const fs::path folder = scratch.path / "deep" / "replays";
    cReplayFolder replays(folder.string());
    const std::time_t started = 1798146333;  // any moment will do
    ASSERT_TRUE(replays.keep(kReplayBytes, started));
    ASSERT_TRUE(replays.keep(kReplayBytes, started));
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{cReplayFolder::nameFor(started, 1),
                                                      cReplayFolder::nameFor(started, 2)}));
    EXPECT_EQ(cReplayFolder::nameFor(started, 1).size(),
              std::string("2026-12-24_21-05-33-1.tmr").size());
}

// The player's own files, however they are named, and links are never
// trimmed: only plain files of the folder's own names that hold a replay.
TEST(ReplayFolder, OnlyTheNewestFiftyAreKeptAndOtherFilesAreLeftAlone) {
    const ScratchFolder scratch("tallowmere-replays");
    const fs::path folder = scratch.path / "replays";
    fs::create_directories(folder);
    const std::time_t first = 1798146333;
    const std::string oldestName = cReplayFolder::nameFor(first - 100, 1);
    const std::set<std::string> players = {"notes.txt", "1_my_favourite_game-1.tmr",
                                           "0000-backup-of-game-7.tmr", oldestName};
    for (const std::string& name : players) {
        std::ofstream(folder / name) << "mine!";
    }
    const std::string linkName = cReplayFolder::nameFor(first - 99, 1);
    std::ofstream(scratch.path / "elsewhere.tmr") << kReplayBytes;
    fs::create_symlink(scratch.path / "elsewhere.tmr", folder / linkName);
    cReplayFolder replays(folder.string());
    for (int game = 0; game < cReplayFolder::kKeptReplays + 3; ++game) {
        ASSERT_TRUE(replays.keep(kReplayBytes, first + game));
    }
    const std::set<std::string> names = namesIn(folder);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(cReplayFolder::kKeptReplays) + 5);
    for (const std::string& name : players) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(folder / linkName));
    EXPECT_TRUE(fs::exists(scratch.path / "elsewhere.tmr"));
    for (int oldest = 0; oldest < 3; ++oldest) {
        EXPECT_FALSE(names.count(cReplayFolder::nameFor(first + oldest, 1))) << oldest;
    }
    EXPECT_TRUE(names.count(cReplayFolder::nameFor(first + cReplayFolder::kKeptReplays + 2, 1)));
}

TEST(ReplayFolder, AFolderThatCannotBeMadeOrNoFolderAtAllKeepsNothing) {
    const ScratchFolder scratch("tallowmere-replays");
    // The temporary stream closes at the end of this statement, so a regular file stands there
    // before keep runs and no folder can be made beneath it.
    std::ofstream(scratch.path / "a file") << "in the folder's place";
    EXPECT_FALSE(cReplayFolder((scratch.path / "a file" / "replays").string()).keep("x", 0));
    EXPECT_FALSE(cReplayFolder("").keep("x", 0));
}

}  // namespace
