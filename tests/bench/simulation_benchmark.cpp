// How fast the game runs with nothing drawn: one frame of a busy battle
// between eight computer players, and one whole simulated round. Figures
// only: nothing here passes or fails on speed. A frame at 60 frames a second
// has 16.7 ms; the simulation aims to need under 0.5 % of that.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "gamefolder.h"
#include "menus/menufactory.h"
#include "modes/simulation.h"
#include "platform/devicescript.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kBattlePlayers = 8;
constexpr std::uint32_t kGameSeed = 7;  // every run plays the same landscapes
// Shells every second that break ground but harm no tank: the battle never
// ends, and the air is always full of shells, blasts, trails and smoke.
const char* const kEndlessBattle = R"([Shell]
CooldownTime = 1.0
Damage = 0.0
)";
constexpr double kSettleIn = 30.0;  // seconds of battle before the timing starts

void busyBattleFrame(benchmark::State& state) {
    const cGameFolder folder(kEndlessBattle);
    cDeviceScript script;
    cScreen::useScript(&script);
    cGameCore game(makeMenu, eScreenMode::Headless);
    cScreen::useScript(nullptr);
    for (int i = 0; i < kBattlePlayers; ++i) {
        game.addPlayer(-1, "Player " + std::to_string(i + 1), {1.0f, 0.5f, 0.2f});
    }
    game.roundCount = 1;
    game.seedGame(kGameSeed);
    game.enterRoundStart();
    for (double t = 0.0; t < kSettleIn; t += kStep) {
        script.advance(kStep);
        game.runFrame();
    }
    for (auto _ : state) {
        script.advance(kStep);
        game.runFrame();
    }
    state.counters["entities"] = static_cast<double>(game.entities.size());
    state.counters["simulated_s_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kStep, benchmark::Counter::kIsRate);
    if (game.mode != GameMode::RoundPlay) {
        state.SkipWithError("the battle was meant to go on");
    }
}
BENCHMARK(busyBattleFrame)->Unit(benchmark::kMicrosecond);

// From the first frame to the winner screen: the round, its score screen and
// the winner screen, on a fresh game object each time.
void simulatedRound(benchmark::State& state) {
    const cGameFolder folder("");
    SimulationOptions options;
    options.players = static_cast<int>(state.range(0));
    options.rounds = 1;
    const cSimulation simulation(options);
    double simulated = 0.0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const GameResult result = simulation.playGame(1, seed++);
        simulated += result.simulatedSeconds;
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(simulatedRound)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
