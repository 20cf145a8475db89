// What recording costs: one frame of a busy eight-player battle with and
// without the recorder, and the size of a replay per minute of an eight-player
// game in which every player is a human at the controls, with frames as
// uneven as a window's. Figures only: nothing here fails on speed or size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/gamecore.h"
#include "gamefolder.h"
#include "menus/menufactory.h"
#include "modes/replayrecorder.h"
#include "platform/devicescript.h"
#include "platform/keycodes.h"
#include "platform/replayfile.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kPlayers = 8;
constexpr std::uint32_t kGameSeed = 7;  // every run plays the same landscapes
constexpr int kMinuteOfFrames = 60 * 60;
const char* const kEndlessBattle = R"([Shell]
CooldownTime = 1.0
Damage = 0.0
)";

// Frame times within a millisecond of 1/60 s, every digit of them different,
// as the readings of a window's clock are.
class cUnevenFrames {
public:
    double next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double fraction = static_cast<double>(state >> 11) / 9007199254740992.0;
        return kStep + (fraction - 0.5) * kJitter;
    }
    static constexpr double kJitter = 0.002;

private:
    std::uint64_t state = 1;
};

// The two keyboards and six joysticks, or computers after the keyboards.
void addPlayers(cGameCore& game, bool allHuman) {
    for (int i = 0; i < kPlayers; ++i) {
        const int controller = allHuman || i < 2 ? i : -1;
        game.addPlayer(controller, "Player " + std::to_string(i + 1), {1.0f, 0.5f, 0.2f});
    }
}

// Both keyboards' players turn and fire in a pattern of their own.
void pressKeys(cDeviceScript& script, int frame) {
    script.keys['A'] = frame % 90 < 30;
    script.keys[kKeySpace] = frame % 120 == 0;
    script.keys[kKeyRight] = frame % 70 < 20;
    script.keys[kKeyKeypad0] = frame % 150 == 0;
}

void battleFrame(benchmark::State& state) {
    const bool recorded = state.range(0) != 0;
    const cGameFolder folder(kEndlessBattle);
    cDeviceScript script;
    cScreen::useScript(&script);
    cGameCore game(makeMenu, eScreenMode::Headless);
    cScreen::useScript(nullptr);
    cReplayRecorder recorder([](const cReplayFile&, std::time_t) {});
    if (recorded) {
        game.feed = &recorder;
    }
    addPlayers(game, false);
    game.roundCount = 1;
    game.seedGame(kGameSeed);
    game.enterRoundStart();
    cUnevenFrames frames;
    int frame = 0;
    for (auto _ : state) {
        pressKeys(script, ++frame);
        script.advance(frames.next());
        game.runFrame();
    }
    game.feed = nullptr;
}
BENCHMARK(battleFrame)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void replaySizePerMinute(benchmark::State& state) {
    const cGameFolder folder(kEndlessBattle);
    double bytes = 0.0;
    double unpacked = 0.0;
    for (auto _ : state) {
        cDeviceScript script;
        cScreen::useScript(&script);
        cGameCore game(makeMenu, eScreenMode::Headless);
        cScreen::useScript(nullptr);
        std::size_t size = 0;
        std::size_t frames = 0;
        cReplayRecorder recorder([&](const cReplayFile& replay, std::time_t) {
            size = replay.encode().size();
            frames = replay.clocks.size();
        });
        game.feed = &recorder;
        addPlayers(game, true);
        game.roundCount = 10;
        game.seedGame(kGameSeed);
        game.enterRoundStart();
        cUnevenFrames frameTimes;
        for (int frame = 0; frame < kMinuteOfFrames; ++frame) {
            pressKeys(script, frame);
            script.advance(frameTimes.next());
            game.runFrame();
        }
        recorder.finish(game);
        game.feed = nullptr;
        bytes = static_cast<double>(size);
        unpacked = static_cast<double>(frames) * (8.0 + 2.0 * kPlayers);
    }
    state.counters["bytes_per_minute"] = bytes;
    state.counters["unpacked_frame_bytes_per_minute"] = unpacked;
}
BENCHMARK(replaySizePerMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
