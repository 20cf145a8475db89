// The program's command line, read before the game object is built. main asks
// whether an option has already answered the run (the usage, the version, a
// mistake); if so it prints what the command line has to say and ends with its
// status, and no window ever opens. Otherwise it runs the mode the command
// line chose: the game, a headless simulation or the timed battle.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class eProgramMode { Play, Simulate, Timedemo, Replay };

// What --simulate plays, and how.
struct SimulationOptions {
    int players = 4;  // computer players in each game, 2..8
    int rounds = 5;   // rounds of each game
    int games = 1;
    bool seedGiven = false;  // else the seed comes from the clock
    std::uint32_t seed = 0;
    double step = 1.0 / 60.0;   // seconds of game time per frame, 0.0001 to 1
    double roundLimit = 600.0;  // seconds of game time before a round is cut short
    std::string jsonPath;       // empty: no JSON
    std::string recordFolder;   // empty: no replays
};

// What --replay plays, and where.
struct ReplayOptions {
    std::string path;
    bool headless = false;  // no window: the game's line, as the simulation prints it
    std::string jsonPath;   // empty: no JSON
};

// What --timedemo times: the heavy battle, or the main menu for comparison.
enum class eTimedemoScene { Battle, Menu };

struct TimedemoOptions {
    int frames = 3000;
    eTimedemoScene scene = eTimedemoScene::Battle;
};

class cCommandLine {
public:
    // A mistake on the command line ends the program with this status.
    static constexpr int kUsageStatus = 2;

    // The arguments after the program's name, read in order; the first option
    // that ends the run decides it.
    explicit cCommandLine(const std::vector<std::string>& arguments);
    cCommandLine(int argc, const char* const* argv);

    // True when the program is to end without starting the game.
    bool endsProgram() const { return ended; }
    int exitStatus() const { return status; }
    // The text for standard output and for standard error; either may be empty.
    const std::string& output() const { return outputText; }
    const std::string& errors() const { return errorText; }

    eProgramMode mode() const { return programMode; }
    const SimulationOptions& simulation() const { return simulationOptions; }
    const TimedemoOptions& timedemo() const { return timedemoOptions; }
    const ReplayOptions& replay() const { return replayOptions; }

    static std::string usage();
    // The program's version, as --version shows it and replays record it.
    static std::string programVersion();

private:
    struct Option {
        const char* name = nullptr;
        const char* valueName = nullptr;  // null for an option without a value
        const char* description = nullptr;
        void (cCommandLine::*take)() = nullptr;
        void (cCommandLine::*takeValue)(const std::string& value) = nullptr;
        eProgramMode belongsTo = eProgramMode::Play;      // Play: any mode
        eProgramMode alsoBelongsTo = eProgramMode::Play;  // Play: no second mode
    };
    static std::span<const Option> options();

    void read(const std::vector<std::string>& arguments);
    void checkModes();
    void showUsage();
    void showVersion();
    void chooseSimulate();
    void chooseTimedemo();
    void choose(eProgramMode chosen, const char* name);
    void takePlayers(const std::string& value);
    void takeRounds(const std::string& value);
    void takeGames(const std::string& value);
    void takeSeed(const std::string& value);
    void takeStep(const std::string& value);
    void takeRoundLimit(const std::string& value);
    void takeJson(const std::string& value);
    void takeFrames(const std::string& value);
    void takeScene(const std::string& value);
    void takeReplay(const std::string& value);
    void takeHeadless();
    void takeRecord(const std::string& value);
    // Whole numbers from least to most; a mistake names the option.
    bool readWhole(const std::string& value, long long least, long long most, long long& number);
    static bool readNumber(const std::string& value, double& number);
    // A mistake in an option's value: one line, no usage.
    void refuseValue(const std::string& wants, const std::string& value);
    void refuse(const std::string& problem);
    void end(int exitStatus, std::string output, std::string errors);

    bool ended = false;
    int status = 0;
    std::string outputText;
    std::string errorText;
    eProgramMode programMode = eProgramMode::Play;
    const char* modeOption = nullptr;     // the option that chose the mode
    const char* currentOption = nullptr;  // the option whose value is being read
    std::vector<const Option*> given;     // options given, for the mode check
    SimulationOptions simulationOptions;
    TimedemoOptions timedemoOptions;
    ReplayOptions replayOptions;
};
