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
    ASSERT_TRUE(replays.keep("first", started));
    ASSERT_TRUE(replays.keep("second", started));
    // The whole set is compared, so a file too many fails as well as a missing one. Both games
    // share the second, which leaves the counter to tell them apart.
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{cReplayFolder::nameFor(started, 1),
                                                      cReplayFolder::nameFor(started, 2)}));
    // The written date depends on the machine's time zone, so just the length is compared: 25
    // characters while the counter has one digit.
    EXPECT_EQ(cReplayFolder::nameFor(started, 1).size(),
              std::string("2026-12-24_21-05-33-1.tmr").size());
}

TEST(ReplayFolder, OnlyTheNewestFiftyAreKeptAndOtherFilesAreLeftAlone) {
    const ScratchFolder scratch("tallowmere-replays");
    const fs::path folder = scratch.path / "replays";
    fs::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "the player's own";
    cReplayFolder replays(folder.string());
    const std::time_t first = 1798146333;
    // The starts lie one second apart, so no two games compete for a counter and the names looked
    // up below carry counter 1.
    for (int game = 0; game < cReplayFolder::kKeptReplays + 3; ++game) {
        ASSERT_TRUE(replays.keep("replay", first + game));
    }
    const std::set<std::string> names = namesIn(folder);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(cReplayFolder::kKeptReplays) + 1);
    EXPECT_TRUE(names.count("notes.txt"));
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
