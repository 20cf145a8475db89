// Where the game's files are. Run from its source folder, the game uses conf/
// and data/ under the working folder; installed, it takes its pictures,
// recordings and shipped settings from the data folder of the installed layout
// and keeps the player's own files in the player's configuration folder. The
// game object and the text writer ask it for their paths.
#pragma once

#include <string>

// Everything the locations follow from, as plain values, so that a test can
// lay out any case without moving the program or changing its environment.
struct FileLocationFacts {
    std::string programPath;      // the running program's file; empty when unknown
    std::string configHome;       // XDG_CONFIG_HOME as found; empty when unset
    std::string dataHome;         // XDG_DATA_HOME as found; empty when unset
    std::string home;             // HOME as found; empty when unset
    std::string installedBinDir;  // the folder of the program in the installed layout
    std::string binToData;        // from that folder to the game's data folder
};

class cFileLocations {
public:
    // Decides every location once, from the facts and the files that exist now.
    explicit cFileLocations(const FileLocationFacts& facts);

    // The locations of this run: the program from /proc/self/exe, the player's
    // folders from XDG_CONFIG_HOME and HOME, the layouts of a plain install
    // and of the Debian package.
    // Decided at the first call; later calls answer the same.
    static const cFileLocations& ofThisProgram();

    // True when the program runs from its place in the installed layout.
    bool installed() const { return isInstalled; }
    // A picture, recording or font of the game by its file name.
    std::string dataFile(const std::string& name) const;
    // The settings file to read: the player's own when there is one, else the
    // one shipped with the game.
    const std::string& settingsFile() const { return settingsPath; }
    // The controls file to read and write; empty when an installed game has no
    // configuration folder (neither variable names an absolute folder).
    const std::string& controlsFile() const { return controlsPath; }
    // The player's own gamepad mappings (gamecontrollerdb.txt), beside the
    // controls file; empty when there is no configuration folder.
    const std::string& gamepadMappingsFile() const { return mappingsPath; }

    // The folder the window's games keep their replays in; empty when an
    // installed game has no folder of the player's to keep them in.
    const std::string& replaysFolder() const { return replaysPath; }

private:
    bool isInstalled = false;
    std::string dataFolder = "data";
    std::string settingsPath = "conf/options.ini";
    std::string controlsPath = "conf/controls.ini";
    std::string mappingsPath = "conf/gamecontrollerdb.txt";
    std::string replaysPath = "replays";
};
