// tallowmere --simulate: games between computer players on the real game
// object, with no window and no sound device, as fast as the processor
// allows. The clock is stepped by a fixed frame time, so one seed, step and
// set of options gives the same games every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/gamemode.h"
#include "modes/commandline.h"
#include "modes/progressline.h"
#include "platform/screen.h"

class cGameCore;
class cReplayFile;

// One player's standing when the game is over.
struct PlayerResult {
    std::string name;
    int score = 0;
    int kills = 0;  // other players' tanks destroyed over the whole game
    int money = 0;
};

// What one simulated game came to. The wall-clock figures and the peak memory
// belong to the machine; everything else follows from the seed and options.
struct GameResult {
    int game = 1;  // counted from 1
    std::uint32_t seed = 0;
    int roundsPlayed = 0;
    int roundsCutShort = 0;
    std::vector<PlayerResult> players;
    std::vector<std::string> winners;  // the best totals, in player order
    std::vector<int> entitiesAtRoundEnds;
    std::vector<std::uint32_t> roundSeeds;  // each round's, in the order played
    long long frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    long peakMemoryKilobytes = 0;
    bool replayLost = false;  // asked for with --record, and not written

    double simulatedPerWallSecond() const;
};

class cSimulation {
public:
    // A test may play the same games on a window, to see that drawing them
    // changes nothing.
    explicit cSimulation(const SimulationOptions& options,
                         eScreenMode screenMode = eScreenMode::Headless);

    // Plays every game and prints a line for each (and the JSON file when
    // asked); returns the program's exit status.
    int run();

    // One game on a fresh headless game object; the seed alone decides every
    // round's seed, and with them every landscape.
    GameResult playGame(int game, std::uint32_t seed) const;

    // The game's line: its seed and every figure, the machine's figures last,
    // after " | ".
    static std::string resultLine(const GameResult& result);
    static std::string resultsJson(const std::vector<GameResult>& results);

    // What the line counts of the rounds in play, frame by frame.
    struct Watch {
        int lastMode = GameMode::MainMenu;
        bool roundCutShort = false;
        std::vector<int> kills;  // by player, over the rounds so far
    };
    // After each frame: a round still undecided at the round limit (0 for
    // none) is cut short, and every round that ends is counted.
    static void watchFrame(cGameCore& game, Watch& watch, GameResult& result, double roundLimit);
    // Ends a round still undecided at the round limit (0 for none) as if its
    // last 5 seconds had just run out; says whether it did. Every playing of
    // a recorded game applies it after each frame, as the recording did.
    static bool cutShortAtLimit(cGameCore& game, double roundLimit);
    // The players' standings and the winners at the game's end.
    static void collectResults(const cGameCore& game, const std::vector<int>& kills,
                               GameResult& result);
    // The process's largest resident size so far, in kilobytes.
    static long peakMemory();

private:
    void reportUnwritable() const;
    void startGame(cGameCore& game, std::uint32_t seed) const;
    bool keepReplay(const cReplayFile& replay) const;

    SimulationOptions options;
    eScreenMode screenMode = eScreenMode::Headless;
    // On a terminal, what has been played so far; the finished games' part.
    mutable cProgressLine progress;
    mutable int roundsDone = 0;
    mutable double simulatedDone = 0.0;
};
