// Where the game looks for its files: under the working folder unless the
// program runs from its place in the installed layout, then the installed data
// folder and the player's configuration folder by the XDG rule. Each case lays
// out the folders it needs in a scratch folder and names its facts by hand.
#include "platform/filelocations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratchfolder.h"

namespace {

namespace fs = std::filesystem;

// "{root}" in a case stands for the scratch folder.
std::string underRoot(const std::string& text, const fs::path& root) {
    const std::string marker = "{root}";
    std::string result = text;
    // Each turn searches from the front again, so a text with several markers is resolved in full,
    // while one without a marker, such as "data/blast.tga" or "", comes back as it was. The root
    // itself must not contain "{root}", or each replacement would bring in a new marker and the
    // loop would not end. With the root /tmp/x, "{root}/config" becomes "/tmp/x/config".
    for (auto at = result.find(marker); at != std::string::npos; at = result.find(marker)) {
        result.replace(at, marker.size(), root.string());
    }
    return result;
}

// The members down to binToData describe the run, and those from installed on are what is expected
// of it. All have defaults, so a case can leave out what its rule does not touch; a home left out
// is empty. Designated initializers must follow the order of declaration, so moving a member means
// reordering the cases that name it.
struct LocationCase {
    const char* rule = "";
    // Empty stands for a program whose place is unknown. underRoot leaves it empty, so it does not
    // turn into the scratch folder.
    std::string programPath = "";
    std::string configHome = "";
    std::string home = "";
    // A path that ends in a slash makes a folder of that name instead of a file.
    std::vector<std::string> playerSettings = {};  // options.ini files the player has made
    std::string installedBinDir = "bin";
    // This is relative to the program's own folder: from prefix/bin, "../share/tallowmere" leads
    // to prefix/share/tallowmere. A bin folder of two levels needs two steps up, as in
    // "../../share/tallowmere" from prefix/games/bin.
    std::string binToData = "../share/tallowmere";
    bool installed = false;
    std::string picture = "";   // where blast.tga is looked for
    std::string settings = "";  // the settings file read
    // Empty when no controls file is expected, and then no gamepad mappings file is expected
    // either.
    std::string controls = "";  // the controls file read and written
};

// Paths are compared as whole strings, so an expected path is spelt without "..":
// prefix/share/tallowmere/blast.tga, not prefix/bin/../share/tallowmere/blast.tga. A case for a
// layout that does not match should differ from a matching one in a single fact. The last case
// does so: its data folder exists at the given relative path, and just the games folder above bin
// is lacking.
const std::vector<LocationCase> kLocationCases = {
    {.rule = "a program outside the installed layout uses conf and data under the working folder",
     .programPath = "{root}/source/build/tallowmere",
     .configHome = "{root}/config",
     .home = "{root}/home",
     .playerSettings = {"{root}/config/tallowmere/options.ini"},
     .installed = false,
     .picture = "data/blast.tga",
     .settings = "conf/options.ini",
     .controls = "conf/controls.ini"},
    {.rule = "a program in a bin folder with no data folder beside it is not installed",
     .programPath = "{root}/bare/bin/tallowmere",
     .configHome = "{root}/config",
     .installed = false,
     .picture = "data/blast.tga",
     .settings = "conf/options.ini",
     .controls = "conf/controls.ini"},
    {.rule = "a program beside the data folder but not in the bin folder is not installed",
     .programPath = "{root}/prefix/libexec/tallowmere",
     .configHome = "{root}/config",
     .installed = false,
     .picture = "data/blast.tga",
     .settings = "conf/options.ini",
     .controls = "conf/controls.ini"},
    {.rule = "a program of unknown place is not installed",
     .programPath = "",
     .configHome = "{root}/config",
     .installed = false,
     .picture = "data/blast.tga",
     .settings = "conf/options.ini",
     .controls = "conf/controls.ini"},
    {.rule = "an installed game reads the shipped settings when the player has none",
     .programPath = "{root}/prefix/bin/tallowmere",
     .configHome = "{root}/config",
     .home = "{root}/home",
     .installed = true,
     .picture = "{root}/prefix/share/tallowmere/blast.tga",
     .settings = "{root}/prefix/share/tallowmere/options.ini",
     .controls = "{root}/config/tallowmere/controls.ini"},
    {.rule = "an installed game reads the player's settings in XDG_CONFIG_HOME",
     .programPath = "{root}/prefix/bin/tallowmere",
     .configHome = "{root}/config",
     .home = "{root}/home",
     .playerSettings = {"{root}/config/tallowmere/options.ini",
                        "{root}/home/.config/tallowmere/options.ini"},
     .installed = true,
     .picture = "{root}/prefix/share/tallowmere/blast.tga",
     .settings = "{root}/config/tallowmere/options.ini",
     .controls = "{root}/config/tallowmere/controls.ini"},
    {.rule = "an empty XDG_CONFIG_HOME means the .config folder in HOME",
     .programPath = "{root}/prefix/bin/tallowmere",
     .configHome = "",
     .home = "{root}/home",
     .playerSettings = {"{root}/home/.config/tallowmere/options.ini"},
     .installed = true,
     .picture = "{root}/prefix/share/tallowmere/blast.tga",
     .settings = "{root}/home/.config/tallowmere/options.ini",
     .controls = "{root}/home/.config/tallowmere/controls.ini"},
    {.rule = "a relative XDG_CONFIG_HOME is passed over for the .config folder in HOME",
     .programPath = "{root}/prefix/bin/tallowmere",
     .configHome = "config",
     .home = "{root}/home",
     .installed = true,
     .picture = "{root}/prefix/share/tallowmere/blast.tga",
     .settings = "{root}/prefix/share/tallowmere/options.ini",
     .controls = "{root}/home/.config/tallowmere/controls.ini"},
    {.rule = "with neither variable naming a folder there is no controls file",
     .programPath = "{root}/prefix/bin/tallowmere",
     .configHome = "",
     .home = "",
     .installed = true,
     .picture = "{root}/prefix/share/tallowmere/blast.tga",
     .settings = "{root}/prefix/share/tallowmere/options.ini",
     .controls = ""},
    {.rule = "a relative HOME names no folder either",
     .programPath = "{root}/prefix/bin/tallowmere",
     .configHome = "",
     .home = "home",
     .installed = true,
     .picture = "{root}/prefix/share/tallowmere/blast.tga",
     .settings = "{root}/prefix/share/tallowmere/options.ini",
     .controls = ""},
    {.rule = "a folder called options.ini is no settings file",
     .programPath = "{root}/prefix/bin/tallowmere",
     .configHome = "{root}/config",
     .playerSettings = {"{root}/config/tallowmere/options.ini/"},
     .installed = true,
     .picture = "{root}/prefix/share/tallowmere/blast.tga",
     .settings = "{root}/prefix/share/tallowmere/options.ini",
     .controls = "{root}/config/tallowmere/controls.ini"},
    {.rule = "the installed layout is the one the build names, here a games folder",
     .programPath = "{root}/prefix/games/tallowmere",
     .configHome = "{root}/config",
     .installedBinDir = "games",
     .binToData = "../share/games/tallowmere",
     .installed = true,
     .picture = "{root}/prefix/share/games/tallowmere/blast.tga",
     .settings = "{root}/prefix/share/games/tallowmere/options.ini",
     .controls = "{root}/config/tallowmere/controls.ini"},
    {.rule = "a two-level layout matches both of its folders",
     .programPath = "{root}/prefix/games/bin/tallowmere",
     .configHome = "{root}/config",
     .installedBinDir = "games/bin",
     .binToData = "../../share/tallowmere",
     .installed = true,
     .picture = "{root}/prefix/share/tallowmere/blast.tga",
     .settings = "{root}/prefix/share/tallowmere/options.ini",
     .controls = "{root}/config/tallowmere/controls.ini"},
    {.rule = "a two-level layout needs both folders",
     .programPath = "{root}/prefix/bin/tallowmere",
     .configHome = "{root}/config",
     .installedBinDir = "games/bin",
     .binToData = "../share/tallowmere",
     .installed = false,
     .picture = "data/blast.tga",
     .settings = "conf/options.ini",
     .controls = "conf/controls.ini"},
};

// The installed data folders of every layout the cases use, and a program
// folder of each kind; the program files themselves need not exist.
void layOutPrefixes(const fs::path& root) {
    // Two of these folders matter for what surrounds them. From prefix/libexec the path
    // "../share/tallowmere" does reach a data folder, so just the folder's name can rule that
    // program out. bare/bin has the right name but no share folder beside it.
    for (const char* folder :
         {"prefix/share/tallowmere", "prefix/share/games/tallowmere", "prefix/bin",
          "prefix/libexec", "prefix/games/bin", "bare/bin", "source/build"}) {
        // Missing parents are made and existing ones accepted, so the order of the list does not
        // matter even though many entries share the prefix folder.
        fs::create_directories(root / folder);
    }
}

// The path must not be empty, since back() on an empty string is undefined.
void makePlayerSettings(const std::string& path) {
    if (path.back() == '/') {
        fs::create_directories(path);
        return;
    }
    // An output stream makes no folders. Without this step the write would fail without a word,
    // and the case would run as if the player had no settings.
    fs::create_directories(fs::path(path).parent_path());
    // The expectations look at the path chosen and not at these values. The temporary stream is
    // closed at the end of the statement, so the file is complete before the locations are made.
    std::ofstream(path) << "[Graphics]\nScreenWidth = 800\n";
}

TEST(FileLocations, EachRunFindsItsFilesWhereItsLayoutSays) {
    for (const LocationCase& locationCase : kLocationCases) {
        SCOPED_TRACE(locationCase.rule);
        // Made anew for each case and removed at the end of the turn, so an options.ini written
        // for one case cannot be found by the next.
        const ScratchFolder scratch("tallowmere-locations");
        layOutPrefixes(scratch.path);
        for (const std::string& settings : locationCase.playerSettings) {
            makePlayerSettings(underRoot(settings, scratch.path));
        }
        // The folders and the player's files are in place by now, so the object finds them
        // whenever it looks at the disk. dataHome can stay empty because this test does not ask
        // for the replays folder.
        const cFileLocations locations(FileLocationFacts{
            .programPath = underRoot(locationCase.programPath, scratch.path),
            .configHome = underRoot(locationCase.configHome, scratch.path),
            .dataHome = "",
            .home = underRoot(locationCase.home, scratch.path),
            .installedBinDir = locationCase.installedBinDir,
            .binToData = locationCase.binToData,
        });
        EXPECT_EQ(locations.installed(), locationCase.installed);
        // Expected paths of a game that is not installed are relative and hold no marker, so
        // underRoot passes them on unchanged. The comparison is of text alone: no blast.tga is
        // ever made in the scratch folder.
        EXPECT_EQ(locations.dataFile("blast.tga"), underRoot(locationCase.picture, scratch.path));
        EXPECT_EQ(locations.settingsFile(), underRoot(locationCase.settings, scratch.path));
        EXPECT_EQ(locations.controlsFile(), underRoot(locationCase.controls, scratch.path));
        // The player's gamepad mappings live beside the controls, or nowhere.
        const fs::path controls = locations.controlsFile();
        // The check for empty is needed because an empty parent joined with the name would give a
        // bare "gamecontrollerdb.txt" in the working folder. Otherwise conf/controls.ini, for
        // example, leads to conf/gamecontrollerdb.txt.
        EXPECT_EQ(
            locations.gamepadMappingsFile(),
            controls.empty() ? "" : (controls.parent_path() / "gamecontrollerdb.txt").string());
    }
}

TEST(FileLocations, DecidingTheLocationsWritesNothing) {
    const ScratchFolder scratch("tallowmere-locations");
    layOutPrefixes(scratch.path);
    // None of the config, data and home folders named here is made by layOutPrefixes, so finding
    // one of them afterwards would mean that the locations object had made it.
    const cFileLocations locations(FileLocationFacts{
        .programPath = (scratch.path / "prefix/bin/tallowmere").string(),
        .configHome = (scratch.path / "config").string(),
        .dataHome = (scratch.path / "data").string(),
        .home = (scratch.path / "home").string(),
        .installedBinDir = "bin",
        .binToData = "../share/tallowmere",
    });
    // An assertion that stops the test, because a program taken as not installed has no use for
    // the player's folders, and their absence would then prove nothing.
    ASSERT_TRUE(locations.installed());
    EXPECT_FALSE(fs::exists(scratch.path / "data"));
    EXPECT_FALSE(fs::exists(scratch.path / "config"));
    EXPECT_FALSE(fs::exists(scratch.path / "home"));
}

// Replays are the player's data: XDG_DATA_HOME, else .local/share in HOME;
// a game run from its source folder keeps them in replays/ there.
TEST(FileLocations, ReplaysGoToThePlayersDataFolderWhenInstalled) {
    // No member has a default here, and the rows fill them by position: dataHome comes before
    // home, and swapping the two would still compile.
    struct ReplayCase {
        const char* rule;
        std::string programPath;
        std::string dataHome;
        std::string home;
        std::string replays;
    };
    // The first row sets both variables and still expects the plain "replays", so they must not
    // count outside the installed layout. The fourth shows that a relative "data" is passed over
    // for HOME, and the last that an empty result means there is no folder to keep replays in.
    const std::vector<ReplayCase> cases = {
        {"run from the source folder", "{root}/source/build/tallowmere", "{root}/data",
         "{root}/home", "replays"},
        {"installed, XDG_DATA_HOME", "{root}/prefix/bin/tallowmere", "{root}/data", "{root}/home",
         "{root}/data/tallowmere/replays"},
        {"installed, no XDG_DATA_HOME", "{root}/prefix/bin/tallowmere", "", "{root}/home",
         "{root}/home/.local/share/tallowmere/replays"},
        {"installed, a relative XDG_DATA_HOME", "{root}/prefix/bin/tallowmere", "data",
         "{root}/home", "{root}/home/.local/share/tallowmere/replays"},
        {"installed, no folder at all", "{root}/prefix/bin/tallowmere", "", "", ""},
    };
    for (const ReplayCase& replayCase : cases) {
        SCOPED_TRACE(replayCase.rule);
        const ScratchFolder scratch("tallowmere-locations");
        layOutPrefixes(scratch.path);
        // configHome is empty in all rows, so a replays path cannot come from the configuration
        // folder by mistake.
        const cFileLocations locations(FileLocationFacts{
            .programPath = underRoot(replayCase.programPath, scratch.path),
            .configHome = "",
            .dataHome = underRoot(replayCase.dataHome, scratch.path),
            .home = underRoot(replayCase.home, scratch.path),
            .installedBinDir = "bin",
            .binToData = "../share/tallowmere",
        });
        EXPECT_EQ(locations.replaysFolder(), underRoot(replayCase.replays, scratch.path));
    }
}

TEST(FileLocations, ATestProgramRunsOutsideTheInstalledLayout) {
    // Here the facts are those of the running test program, not ones named by hand, so the test
    // must be run from a place that does not match the installed layout.
    const cFileLocations& locations = cFileLocations::ofThisProgram();
    EXPECT_FALSE(locations.installed());
    EXPECT_EQ(locations.dataFile("fonts.tga"), "data/fonts.tga");
    // The addresses are compared, not the contents: both calls must hand out the same object.
    EXPECT_EQ(&locations, &cFileLocations::ofThisProgram()) << "decided once";
}

}  // namespace
