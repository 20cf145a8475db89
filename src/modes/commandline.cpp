#include "modes/commandline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/printabletext.h"
#include "platform/replayfile.h"

namespace {

constexpr const char* kProgramName = "tallowmere";
constexpr const char* kSummary =
    "Tallowmere, a real-time artillery game for two to eight players on one screen.";

constexpr long long kFewestPlayers = 2;
constexpr long long kMostPlayers = 8;
constexpr long long kMostCount = 1000000;  // rounds, games or frames
// The whole-number limits are long long because this one, 4294967295, does not fit a 32-bit int.
constexpr long long kMostSeed = std::numeric_limits<std::uint32_t>::max();
constexpr double kShortestStep = 1.0e-4;  // seconds of game time per simulated frame
constexpr double kLongestStep = 1.0;

// A lone "-" is not taken for an option, so it is refused as an unexpected argument.
bool looksLikeOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

// Play has no option that chooses it and gives an empty name.
const char* modeName(eProgramMode mode) {
    switch (mode) {
        case eProgramMode::Simulate:
            return "--simulate";
        case eProgramMode::Timedemo:
            return "--timedemo";
        case eProgramMode::Replay:
            return "--replay";
        case eProgramMode::Play:
            break;
    }
    return "";
}

}  // namespace

// The mode check is skipped once reading has ended the run; otherwise it could replace the usage
// or an earlier mistake with its own message.
cCommandLine::cCommandLine(const std::vector<std::string>& arguments) {
    read(arguments);
    if (!ended) {
        checkModes();
    }
}

// Skips the program's name. With argc 0 the minimum is 0, so the range is empty instead of
// starting past its end.
cCommandLine::cCommandLine(int argc, const char* const* argv)
    : cCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc)) {}

void cCommandLine::read(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size() && !ended; ++i) {
        const std::string& argument = arguments[i];
        const auto known = std::find_if(options().begin(), options().end(),
                                        [&](const Option& o) { return argument == o.name; });
        if (known == options().end()) {
            refuse((looksLikeOption(argument) ? "unknown option '" : "unexpected argument '") +
                   printableText(argument) + "'");
            return;
        }
        given.push_back(&*known);
        if (known->valueName == nullptr) {
            (this->*known->take)();
            continue;
        }
        if (i + 1 == arguments.size()) {
            end(kUsageStatus, "",
                std::string(kProgramName) + ": " + known->name + " needs a value\n");
            return;
        }
        currentOption = known->name;
        (this->*known->takeValue)(arguments[++i]);
    }
}

// The simulation's and the timed battle's own options mean nothing elsewhere.
void cCommandLine::checkModes() {
    // Goes through the options in the order given, so the first misplaced one is reported.
    // "--players 3" alone ends with "--players goes with --simulate".
    for (const Option* option : given) {
        const bool second = option->alsoBelongsTo != eProgramMode::Play;
        // Play in belongsTo lets an option through in any mode. With --json under --replay,
        // Simulate does not match but the second mode does, so it passes; under --timedemo neither
        // matches.
        if (option->belongsTo != eProgramMode::Play && option->belongsTo != programMode &&
            (!second || option->alsoBelongsTo != programMode)) {
            end(kUsageStatus, "",
                std::string(kProgramName) + ": " + option->name + " goes with " +
                    modeName(option->belongsTo) +
                    (second ? std::string(" or ") + modeName(option->alsoBelongsTo) : "") + "\n");
            return;
        }
    }
    // A replay in the window has no results to write: say so rather than
    // leave the file unwritten with a status that claims success.
    if (programMode == eProgramMode::Replay && !replayOptions.headless &&
        !replayOptions.jsonPath.empty()) {
        end(kUsageStatus, "",
            std::string(kProgramName) + ": --json goes with --replay only with --headless\n");
    }
}

// New options go into this table; the usage lists them in this order.
std::span<const cCommandLine::Option> cCommandLine::options() {
    using enum eProgramMode;
    // Rows that name no mode keep the default, Play, and so are never refused by the mode check.
    // Static storage is needed for the returned span and for the row pointers kept while reading.
    static constexpr Option kOptions[] = {
        {"--help", nullptr, "show this help and exit", &cCommandLine::showUsage},
        {"--version", nullptr, "show the version and exit", &cCommandLine::showVersion},
        {"--simulate", nullptr,
         "play computer-only games with no window or sound, as fast as possible",
         &cCommandLine::chooseSimulate},
        {"--players", "N", "computer players in each simulated game, 2 to 8 (default 4)", nullptr,
         &cCommandLine::takePlayers, Simulate},
        {"--rounds", "N", "rounds of each simulated game (default 5)", nullptr,
         &cCommandLine::takeRounds, Simulate},
        {"--games", "N", "simulated games to play (default 1)", nullptr, &cCommandLine::takeGames,
         Simulate},
        {"--seed", "S", "the simulation's seed, 0 to 4294967295 (default from the clock)", nullptr,
         &cCommandLine::takeSeed, Simulate},
        {"--step", "SECONDS", "simulated seconds per frame, 0.0001 to 1 (default 1/60)", nullptr,
         &cCommandLine::takeStep, Simulate},
        {"--round-limit", "SECONDS",
         "simulated seconds after which a round is cut short (default 600)", nullptr,
         &cCommandLine::takeRoundLimit, Simulate},
        {"--json", "FILE",
         "also write the results to FILE as JSON (--simulate, or --replay --headless)", nullptr,
         &cCommandLine::takeJson, Simulate, Replay},
        {"--record", "DIR", "write each simulated game's replay into the folder DIR", nullptr,
         &cCommandLine::takeRecord, Simulate},
        {"--timedemo", nullptr, "play a fixed heavy battle as fast as it can be drawn and time it",
         &cCommandLine::chooseTimedemo},
        {"--frames", "N", "frames of the timed run (default 3000)", nullptr,
         &cCommandLine::takeFrames, Timedemo},
        {"--scene", "NAME", "what the timed run draws: battle or menu (default battle)", nullptr,
         &cCommandLine::takeScene, Timedemo},
        {"--replay", "FILE",
         "show the recorded game FILE (Space pauses, Right Arrow speeds up, Escape ends)", nullptr,
         &cCommandLine::takeReplay},
        {"--headless", nullptr,
         "play the replay with no window or sound and print its line as --simulate does",
         &cCommandLine::takeHeadless, nullptr, Replay},
    };
    return kOptions;
}

std::string cCommandLine::usage() {
    const auto shown = [](const Option& option) {
        return std::string(option.name) +
               (option.valueName != nullptr ? std::string(" ") + option.valueName : "");
    };
    std::size_t nameWidth = 0;
    for (const Option& option : options()) {
        nameWidth = std::max(nameWidth, shown(option).size());
    }
    std::string text =
        std::string("Usage: ") + kProgramName + " [OPTION]...\n" + kSummary + "\n\nOptions:\n";
    for (const Option& option : options()) {
        const std::string name = shown(option);
        text +=
            "  " + name + std::string(nameWidth - name.size() + 2, ' ') + option.description + "\n";
    }
    return text +
           "\nAn option given more than once takes its last value; --replay is given once.\n";
}

void cCommandLine::showUsage() {
    end(0, usage(), "");
}

void cCommandLine::showVersion() {
    end(0, std::string("Tallowmere ") + programVersion() + "\n", "");
}

std::string cCommandLine::programVersion() {
    return TALLOWMERE_VERSION;
}

void cCommandLine::chooseSimulate() {
    choose(eProgramMode::Simulate, "--simulate");
}

void cCommandLine::chooseTimedemo() {
    choose(eProgramMode::Timedemo, "--timedemo");
}

// Choosing the same mode again is accepted; a second, different one ends the run. After
// "--simulate --timedemo" the message names --timedemo first, then the stored --simulate.
// modeOption is set together with the mode, so it is not null when the message uses it.
void cCommandLine::choose(eProgramMode chosen, const char* name) {
    if (programMode != eProgramMode::Play && programMode != chosen) {
        end(kUsageStatus, "",
            std::string(kProgramName) + ": " + name + " and " + modeOption +
                " cannot run together\n");
        return;
    }
    programMode = chosen;
    modeOption = name;
}

// A refused number leaves the setting as it was and ends the run. The limits also make the
// narrowing to int lossless, here and in the other counts.
void cCommandLine::takePlayers(const std::string& value) {
    long long number = 0;
    if (readWhole(value, kFewestPlayers, kMostPlayers, number)) {
        simulationOptions.players = static_cast<int>(number);
    }
}

void cCommandLine::takeRounds(const std::string& value) {
    long long number = 0;
    if (readWhole(value, 1, kMostCount, number)) {
        simulationOptions.rounds = static_cast<int>(number);
    }
}

void cCommandLine::takeGames(const std::string& value) {
    long long number = 0;
    if (readWhole(value, 1, kMostCount, number)) {
        simulationOptions.games = static_cast<int>(number);
    }
}

void cCommandLine::takeSeed(const std::string& value) {
    long long number = 0;
    if (readWhole(value, 0, kMostSeed, number)) {
        simulationOptions.seed = static_cast<std::uint32_t>(number);
        // Zero is a valid seed, so a separate flag has to tell a given 0 from no seed at all.
        simulationOptions.seedGiven = true;
    }
}

// Below a ten-thousandth of a second the game's float timers no longer count
// down (a frame's time vanishes beside the seconds left), so a round would
// never end; above a second a frame would jump whole flights.
void cCommandLine::takeStep(const std::string& value) {
    double seconds = 0.0;
    // Both ends of the range are accepted.
    if (!readNumber(value, seconds) || !(seconds >= kShortestStep && seconds <= kLongestStep)) {
        refuseValue("a number of seconds from 0.0001 to 1", value);
        return;
    }
    simulationOptions.step = seconds;
}

// A round limit the replays of the games could not hold is refused, so that
// every game the simulation plays can be recorded.
void cCommandLine::takeRoundLimit(const std::string& value) {
    double seconds = 0.0;
    if (!readNumber(value, seconds) || !(seconds > 0.0 && seconds < cReplayFile::kLatestTime)) {
        refuseValue("a number of seconds above 0 and below 1e12", value);
        return;
    }
    simulationOptions.roundLimit = seconds;
}

void cCommandLine::takeJson(const std::string& value) {
    if (value.empty()) {
        refuseValue("a file name", value);
        return;
    }
    // Stored for both modes, because the one that will use it may not be known yet, as in "--json
    // out --replay game".
    simulationOptions.jsonPath = value;
    replayOptions.jsonPath = value;
}

void cCommandLine::takeRecord(const std::string& value) {
    if (value.empty()) {
        refuseValue("a folder name", value);
        return;
    }
    simulationOptions.recordFolder = value;
}

// Two replays cannot be shown at once; taking the last one would leave the
// first unseen without a word.
void cCommandLine::takeReplay(const std::string& value) {
    if (value.empty()) {
        refuseValue("a file name", value);
        return;
    }
    if (!replayOptions.path.empty()) {
        end(kUsageStatus, "",
            std::string(kProgramName) + ": --replay is given twice; it shows one replay\n");
        return;
    }
    choose(eProgramMode::Replay, "--replay");
    replayOptions.path = value;
}

// Does not choose the replay mode by itself; the mode check refuses it unless --replay is given
// too, before or after.
void cCommandLine::takeHeadless() {
    replayOptions.headless = true;
}

void cCommandLine::takeFrames(const std::string& value) {
    long long number = 0;
    if (readWhole(value, 1, kMostCount, number)) {
        timedemoOptions.frames = static_cast<int>(number);
    }
}

// The match is exact, so "Battle" is refused.
void cCommandLine::takeScene(const std::string& value) {
    if (value == "battle") {
        timedemoOptions.scene = eTimedemoScene::Battle;
    } else if (value == "menu") {
        timedemoOptions.scene = eTimedemoScene::Menu;
    } else {
        refuseValue("battle or menu", value);
    }
}

// The whole text must be the number: "4x", " 4" and "" are refused.
bool cCommandLine::readWhole(const std::string& value, long long least, long long most,
                             long long& number) {
    // std::from_chars skips no spaces and takes no plus sign, so "+4" fails as well.
    const char* first = value.data();
    const char* last = first + value.size();
    const auto [stop, error] = std::from_chars(first, last, number);
    // A number too large for long long comes back as an error, and "4x" stops before the end of
    // the text. The limits are tested last and belong to the range.
    if (error != std::errc() || stop != last || number < least || number > most) {
        refuseValue("a whole number from " + std::to_string(least) + " to " + std::to_string(most),
                    value);
        return false;
    }
    return true;
}

// The whole text must be a finite number: "1s", " 1" and "" are refused.
bool cCommandLine::readNumber(const std::string& value, double& number) {
    const char* first = value.data();
    const char* last = first + value.size();
    const auto [stop, error] = std::from_chars(first, last, number);
    // std::from_chars also reads "inf" and "nan" as numbers, so the finite test is what turns them
    // away.
    return error == std::errc() && stop == last && std::isfinite(number);
}

void cCommandLine::refuseValue(const std::string& wants, const std::string& value) {
    end(kUsageStatus, "",
        std::string(kProgramName) + ": " + currentOption + " takes " + wants + ", not '" +
            printableText(value) + "'\n");
}

// One line that names the mistake, then the usage, all on standard error.
void cCommandLine::refuse(const std::string& problem) {
    end(kUsageStatus, "", std::string(kProgramName) + ": " + problem + "\n" + usage());
}

// Only records the outcome; nothing is printed here. Callers return without further checks, and
// the ended flag then stops the reading loop and keeps the mode check from running.
void cCommandLine::end(int exitStatus, std::string output, std::string errors) {
    ended = true;
    status = exitStatus;
    outputText = std::move(output);
    errorText = std::move(errors);
}
