// What a player's gamecontrollerdb.txt costs the start: the window opened, the
// file's mappings checked and handed to the window system, and the window
// closed again, for no mappings, the most the game hands on, and two files
// far beyond it (the last as large as the file may be). One figure is the
// whole start; the other leaves the window out and times only the check and
// the window system's update. Figures only: nothing here passes or fails on
// speed. Needs a display.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/gamepadmappings.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "support/manypadmappings.h"

namespace {

void handOver(cScreen& screen, const std::string& file) {
    cGamepadMappings mappings;
    mappings.addText(file, "gamecontrollerdb.txt", "file");
    screen.addGamepadMappings(mappings.text());
}

void startUp(benchmark::State& state) {
    setDebugMessagesShown(false);  // the cap's warning, once an iteration
    const std::string file = manyPadMappings(state.range(0));
    for (auto _ : state) {
        cScreen screen(640, 480, false);
        handOver(screen, file);
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

void checkAndUpdate(benchmark::State& state) {
    setDebugMessagesShown(false);
    const std::string file = manyPadMappings(state.range(0));
    std::optional<cScreen> screen;
    for (auto _ : state) {
        // Each iteration starts from the window system's own mappings alone.
        state.PauseTiming();
        screen.reset();
        screen.emplace(640, 480, false);
        state.ResumeTiming();
        handOver(*screen, file);
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

constexpr long kLargestFileLines = cGamepadMappings::kLongestSource / 40;

BENCHMARK(startUp)
    ->Arg(0)
    ->Arg(4096)
    ->Arg(60000)
    ->Arg(kLargestFileLines)
    ->Unit(benchmark::kMillisecond);
// A few times each: every iteration opens a window outside the timing, which
// the benchmark's own count of iterations (made for the timed part) ignores.
BENCHMARK(checkAndUpdate)
    ->Iterations(5)
    ->Arg(0)
    ->Arg(4096)
    ->Arg(60000)
    ->Arg(kLargestFileLines)
    ->Unit(benchmark::kMillisecond);

}  // namespace
