#include "modes/simulation.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <span>
#include <system_error>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "menus/menufactory.h"
#include "menus/playermenu.h"
#include "modes/replayrecorder.h"
#include "platform/devicescript.h"
#include "platform/printabletext.h"
#include "platform/replayfolder.h"
#include "platform/wallclock.h"
#include "platform/wholefile.h"
#include "players/player.h"
#include "players/ranking.h"

namespace {

// A look at the wall clock for the progress line costs little, but not
// nothing: it is taken every so many frames.
constexpr long long kFramesBetweenProgress = 4096;

// The largest resident size of the process so far, in kilobytes.
long peakMemoryKilobytes() {
    rusage usage{};
    // This is a high-water mark of the whole process, so a later game's figure includes the peaks
    // of the games before it. A failed call gives 0.
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// The other players' tanks in this round's kill list; a player's own tank is
// not a kill but a penalty.
int killsOfOthers(const cPlayer& player) {
    int kills = 0;
    // The second bound keeps the index below kMaxPlayers even if killCount runs past it.
    for (int k = 0; k < player.killCount && k < kMaxPlayers; ++k) {
        kills += player.kills[k] != nullptr && player.kills[k] != &player ? 1 : 0;
    }
    return kills;
}

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The measuring pass uses up its argument list, so the writing pass needs a copy of its own.
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    // A format error gives a negative length and so an empty text. For a length of 5 the string
    // holds 5 characters, and the size of 6 passed below leaves room for the terminator.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += formatted("\\u%04x", static_cast<unsigned char>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

template <class Item, class Write>
std::string jsonList(const std::vector<Item>& items, Write write) {
    std::string list = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before each item but the first, so an empty list gives "[]". write
        // must return a std::string for the + to join text.
        list += (i == 0 ? "" : ", ") + write(items[i]);
    }
    return list + "]";
}

std::string playerJson(const PlayerResult& player) {
    // The name's %s has no quotes around it because jsonString() adds them.
    return formatted("{\"name\": %s, \"score\": %d, \"kills\": %d, \"money\": %d}",
                     jsonString(player.name).c_str(), player.score, player.kills, player.money);
}

std::string gameJson(const GameResult& result) {
    std::string json = formatted(
        "    {\"game\": %d, \"seed\": %u, \"rounds\": %d, \"roundsCutShort\": %d, \"frames\": "
        "%lld, "
        "\"simulatedSeconds\": %.6f, \"wallSeconds\": %.6f, \"simulatedSecondsPerWallSecond\": "
        "%.3f, \"peakMemoryKilobytes\": %ld,\n",
        result.game, result.seed, result.roundsPlayed, result.roundsCutShort, result.frames,
        result.simulatedSeconds, result.wallSeconds, result.simulatedPerWallSecond(),
        result.peakMemoryKilobytes);
    json += "     \"players\": " + jsonList(result.players, playerJson) + ",\n";
    json += "     \"winners\": " + jsonList(result.winners, jsonString) + ",\n";
    json += "     \"entitiesAtRoundEnds\": " +
            jsonList(result.entitiesAtRoundEnds, [](int n) { return std::to_string(n); }) + "}";
    return json;
}

}  // namespace

double GameResult::simulatedPerWallSecond() const {
    // With no measured wall time the ratio is 0; a division would give infinity or NaN, which JSON
    // cannot hold.
    return wallSeconds > 0.0 ? simulatedSeconds / wallSeconds : 0.0;
}

cSimulation::cSimulation(const SimulationOptions& options, eScreenMode screenMode)
    : options(options), screenMode(screenMode) {}

int cSimulation::run() {
    // A results file that could never be written is named before any game is
    // played, not after all of them.
    if (!options.jsonPath.empty() && !canWriteWholeFile(options.jsonPath)) {
        reportUnwritable();
        return 1;
    }
    const std::uint32_t firstSeed = options.seedGiven ? options.seed : seedFromWallClock();
    std::vector<GameResult> results;
    try {
        for (int game = 1; game <= options.games; ++game) {
            // Each game has its own seed, so any line can be played again alone.
            const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(game - 1);
            results.push_back(playGame(game, seed));
            roundsDone += results.back().roundsPlayed;
            simulatedDone += results.back().simulatedSeconds;
            progress.erase();
            std::printf("%s\n", resultLine(results.back()).c_str());
            std::fflush(stdout);
        }
    } catch (const std::exception& failure) {
        progress.erase();
        std::fprintf(stderr, "tallowmere: the simulation failed: %s\n", failure.what());
        return 1;
    } catch (...) {
        // The failing part has already shown its message.
        progress.erase();
        return 1;
    }
    if (!options.jsonPath.empty() && !writeWholeFile(options.jsonPath, resultsJson(results))) {
        reportUnwritable();
        return 1;
    }
    // Every game was played, but not every replay asked for was kept.
    const bool replayLost = std::any_of(results.begin(), results.end(),
                                        [](const GameResult& r) { return r.replayLost; });
    return replayLost ? 1 : 0;
}

void cSimulation::reportUnwritable() const {
    std::fprintf(stderr, "tallowmere: cannot write '%s'\n",
                 printableText(options.jsonPath).c_str());
}

GameResult cSimulation::playGame(int game, std::uint32_t seed) const {
    const double wallStart = wallClockSeconds();
    GameResult result;
    result.game = game;
    result.seed = seed;

    cDeviceScript script;
    cScreen::useScript(&script);
    cGameCore core(makeMenu, screenMode);
    cScreen::useScript(nullptr);
    startGame(core, seed);
    cReplayRecorder recorder(
        [this, &result](const cReplayFile& replay, std::time_t) {
            result.replayLost = !keepReplay(replay);
        },
        [this, game, &result] {
            progress.erase();
            std::fprintf(stderr,
                         "tallowmere: game %d ran past the %u frames a replay holds; its replay "
                         "is not written\n",
                         game, cReplayFile::kMostFrames);
            result.replayLost = true;
        });
    recorder.gameNumber = game;
    recorder.step = options.step;
    recorder.roundLimit = options.roundLimit;
    if (!options.recordFolder.empty()) {
        core.feed = &recorder;
    }
    core.enterRoundStart();

    Watch watch;
    watch.kills.assign(core.playerCount, 0);
    while (core.mode != GameMode::Winner) {
        script.advance(options.step);
        core.runFrame();
        ++result.frames;
        watchFrame(core, watch, result, options.roundLimit);
        if (result.frames % kFramesBetweenProgress == 0) {
            progress.show(game - 1, options.games, roundsDone + result.roundsPlayed,
                          simulatedDone + static_cast<double>(result.frames) * options.step);
        }
    }
    recorder.finish(core);
    core.feed = nullptr;
    collectResults(core, watch.kills, result);
    result.simulatedSeconds = static_cast<double>(result.frames) * options.step;
    result.wallSeconds = wallClockSeconds() - wallStart;
    result.peakMemoryKilobytes = peakMemoryKilobytes();
    return result;
}

long cSimulation::peakMemory() {
    return peakMemoryKilobytes();
}

// Each game's replay is named after its number and seed, so that the line it
// belongs to is easy to find; the folder is made when missing. A replay that
// cannot be written is named, and the games go on.
bool cSimulation::keepReplay(const cReplayFile& replay) const {
    std::error_code error;
    std::filesystem::create_directories(options.recordFolder, error);
    const std::string path = options.recordFolder + "/game-" + std::to_string(replay.gameNumber) +
                             "-seed-" + std::to_string(replay.gameSeed) + cReplayFolder::kExtension;
    if (!writeWholeFile(path, replay.encode())) {
        progress.erase();
        std::fprintf(stderr, "tallowmere: cannot write the replay '%s'\n",
                     printableText(path).c_str());
        return false;
    }
    return true;
}

// The computer players of the player selection's first rows, with its names
// and colours, the number of rounds and the game's seed, as "Start!" leaves them.
void cSimulation::startGame(cGameCore& game, std::uint32_t seed) const {
    cPlayerMenu selection(&game);
    for (int row = 0; row < options.players && row < cPlayerMenu::kRows; ++row) {
        selection.rows[row]->active = true;
        selection.rows[row]->typeBox.selected = PlayerRow::kComputer;
    }
    selection.createPlayers();
    game.roundCount = options.rounds;
    game.round = 0;
    game.seedGame(seed);
}

// A round that is decided already ends by itself.
bool cSimulation::cutShortAtLimit(cGameCore& game, double roundLimit) {
    const bool undecided = game.mode == GameMode::RoundStart || game.mode == GameMode::RoundPlay;
    if (!undecided || roundLimit <= 0.0 || game.lastTime < roundLimit) {
        return false;
    }
    game.mode = GameMode::RoundEnd;
    game.modeTimer = 0.0f;
    return true;
}

void cSimulation::watchFrame(cGameCore& game, Watch& watch, GameResult& result, double roundLimit) {
    if (cutShortAtLimit(game, roundLimit)) {
        watch.roundCutShort = true;
    }
    if (cGameCore::isRoundMode(watch.lastMode) && game.mode == GameMode::Score) {
        result.roundsPlayed += 1;
        result.roundsCutShort += watch.roundCutShort ? 1 : 0;
        watch.roundCutShort = false;
        result.entitiesAtRoundEnds.push_back(static_cast<int>(game.entities.size()));
        result.roundSeeds.push_back(game.roundSeed);
        for (int i = 0; i < game.playerCount; ++i) {
            watch.kills[i] += killsOfOthers(*game.players[i]);
        }
    }
    watch.lastMode = game.mode;
}

void cSimulation::collectResults(const cGameCore& game, const std::vector<int>& kills,
                                 GameResult& result) {
    for (int i = 0; i < game.playerCount; ++i) {
        const cPlayer& player = *game.players[i];
        result.players.push_back({player.name, player.score, kills[i], player.money});
    }
    // Only the first playerCount slots hold players of this game, so the ranking is kept to those.
    for (const cPlayer* winner : findWinners(std::span(game.players).first(game.playerCount))) {
        result.winners.push_back(winner->name);
    }
}

std::string cSimulation::resultLine(const GameResult& result) {
    std::string line = formatted("game %d seed %u: %d rounds, %d cut short;", result.game,
                                 result.seed, result.roundsPlayed, result.roundsCutShort);
    for (const PlayerResult& player : result.players) {
        line += formatted(" %s score %d kills %d money %d;", player.name.c_str(), player.score,
                          player.kills, player.money);
    }
    // Two winners A and B read "tie between A, B"; a single one reads "winner A".
    line += result.winners.size() > 1 ? " tie between" : " winner";
    for (std::size_t i = 0; i < result.winners.size(); ++i) {
        line += (i == 0 ? " " : ", ") + result.winners[i];
    }
    line += formatted("; %lld frames, %.3f simulated s; entities at round ends", result.frames,
                      result.simulatedSeconds);
    for (const int count : result.entitiesAtRoundEnds) {
        line += formatted(" %d", count);
    }
    // The machine's figures stand apart after the bar, so runs with the same seed and options can
    // be compared by the text before it.
    line +=
        formatted(" | wall %.3f s, %.1f simulated s per wall s, peak memory %ld KB",
                  result.wallSeconds, result.simulatedPerWallSecond(), result.peakMemoryKilobytes);
    return line;
}

std::string cSimulation::resultsJson(const std::vector<GameResult>& results) {
    std::string json = "{\"games\": [\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        // JSON allows no comma after the last item, so the last game gets only a line break.
        json += gameJson(results[i]) + (i + 1 < results.size() ? ",\n" : "\n");
    }
    return json + "]}\n";
}
