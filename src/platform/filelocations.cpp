#include "platform/filelocations.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramLink = "/proc/self/exe";
constexpr const char* kGameFolderName = "tallowmere";
constexpr const char* kSettingsName = "options.ini";
constexpr const char* kControlsName = "controls.ini";
constexpr const char* kMappingsName = "gamecontrollerdb.txt";
constexpr const char* kReplaysName = "replays";

struct InstalledLayout {
    const char* binDir;     // the folder of the program, at the end of its path
    const char* binToData;  // from that folder to the game's data folder
};
constexpr InstalledLayout kInstalledLayouts[] = {
    {TALLOWMERE_INSTALLED_BINDIR, TALLOWMERE_BIN_TO_DATA},
    {TALLOWMERE_PACKAGE_BINDIR, TALLOWMERE_PACKAGE_BIN_TO_DATA},
};

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string runningProgram() {
    std::error_code error;
    const fs::path program = fs::read_symlink(kProgramLink, error);
    return error ? "" : program.string();
}

// The program folder matches the installed one when it ends in the same
// folders: the prefix itself is only known once the game is installed.
bool isInstalledProgramFolder(const fs::path& programFolder, const fs::path& installedBinDir) {
    const fs::path wanted = installedBinDir.lexically_normal();
    if (wanted.is_absolute()) {
        return programFolder == wanted;
    }
    auto folder = programFolder.end();
    for (auto part = wanted.end(); part != wanted.begin();) {
        --part;
        if (part->empty()) {
            continue;  // the empty name a trailing slash leaves
        }
        if (folder == programFolder.begin() || *--folder != *part) {
            return false;
        }
    }
    return true;
}

// The player's folder for this game; empty when neither variable names an
// absolute folder. A relative XDG_CONFIG_HOME is no value at all.
fs::path playerFolder(const FileLocationFacts& facts) {
    if (fs::path(facts.configHome).is_absolute()) {
        return fs::path(facts.configHome) / kGameFolderName;
    }
    if (fs::path(facts.home).is_absolute()) {
        return fs::path(facts.home) / ".config" / kGameFolderName;
    }
    return {};
}

// The player's data folder for this game, as playerFolder finds the
// configuration folder.
fs::path playerDataFolder(const FileLocationFacts& facts) {
    if (fs::path(facts.dataHome).is_absolute()) {
        return fs::path(facts.dataHome) / kGameFolderName;
    }
    if (fs::path(facts.home).is_absolute()) {
        return fs::path(facts.home) / ".local" / "share" / kGameFolderName;
    }
    return {};
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The facts of this run. A plain install puts the program in its prefix's
// bin folder, the Debian package in /usr/games: the layout is the one whose
// program folder the program is in, else the build's own.
FileLocationFacts factsOfThisProgram() {
    FileLocationFacts facts{
        .programPath = runningProgram(),
        .configHome = environmentValue("XDG_CONFIG_HOME"),
        .dataHome = environmentValue("XDG_DATA_HOME"),
        .home = environmentValue("HOME"),
        .installedBinDir = kInstalledLayouts[0].binDir,
        .binToData = kInstalledLayouts[0].binToData,
    };
    const fs::path programFolder = fs::path(facts.programPath).parent_path().lexically_normal();
    for (const InstalledLayout& layout : kInstalledLayouts) {
        if (isInstalledProgramFolder(programFolder, layout.binDir)) {
            facts.installedBinDir = layout.binDir;
            facts.binToData = layout.binToData;
            break;
        }
    }
    return facts;
}

}  // namespace

cFileLocations::cFileLocations(const FileLocationFacts& facts) {
    const fs::path program(facts.programPath);
    if (!program.is_absolute() || facts.installedBinDir.empty()) {
        return;
    }
    const fs::path programFolder = program.parent_path().lexically_normal();
    const fs::path installedData = (programFolder / facts.binToData).lexically_normal();
    if (!isInstalledProgramFolder(programFolder, facts.installedBinDir) ||
        !isFolder(installedData)) {
        return;
    }
    isInstalled = true;
    dataFolder = installedData.string();
    settingsPath = (installedData / kSettingsName).string();
    controlsPath.clear();
    mappingsPath.clear();
    const fs::path ownDataFolder = playerDataFolder(facts);
    replaysPath = ownDataFolder.empty() ? "" : (ownDataFolder / kReplaysName).string();
    const fs::path ownFolder = playerFolder(facts);
    if (ownFolder.empty()) {
        return;
    }
    controlsPath = (ownFolder / kControlsName).string();
    mappingsPath = (ownFolder / kMappingsName).string();
    if (isFile(ownFolder / kSettingsName)) {
        settingsPath = (ownFolder / kSettingsName).string();
    }
}

const cFileLocations& cFileLocations::ofThisProgram() {
    static const cFileLocations locations(factsOfThisProgram());
    return locations;
}

std::string cFileLocations::dataFile(const std::string& name) const {
    return (fs::path(dataFolder) / name).string();
}
