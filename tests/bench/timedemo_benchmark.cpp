// The timed battle of tallowmere --timedemo played headless, with nothing
// drawn: one frame of its heaviest second, updates only, and the terrain's
// whole work in such a frame. Figures only: nothing here passes or fails on
// speed. A frame at 60 frames a second has 16.7 ms; the aim is for one
// simulated frame to need under 0.5 % of that, 83 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "battlefield/terrain.h"
#include "core/gamecore.h"
#include "entities/soundentity.h"
#include "gamefolder.h"
#include "modes/timedemo.h"

namespace {

// Found by playing the battle's 3000 frames headless once and counting the
// live entities after every frame (sounds left out, as the timed run's
// checksum leaves them out): the 60 frames from this one on, about a second
// after the second wave was fired, hold the most, 170 on average, up to 196.
// Timing every frame of that run put the slowest 60 frames in the same place
// in three runs out of four. The battle is the same in every run, so the
// frame number stays right for as long as the battle's script does.
constexpr int kHeaviestSecond = 448;
constexpr int kFramesPerSecond = 60;

// The timed battle on a headless game object, stepped untimed to the start
// of its heaviest second. The game object reads the demo's script, so the
// two stay together and in place.
class cHeadlessBattle {
public:
    cHeadlessBattle() : demo(TimedemoOptions{}, eScreenMode::Headless), game(demo.openGame()) {
        demo.setUpScene(*game);
        for (int frame = 0; frame < kHeaviestSecond; ++frame) {
            demo.stepFrame(*game);
        }
    }
    cHeadlessBattle(const cHeadlessBattle&) = delete;
    cHeadlessBattle& operator=(const cHeadlessBattle&) = delete;

    bool step() { return demo.stepFrame(*game); }

    cTimedemo demo;
    std::unique_ptr<cGameCore> game;
};

long liveEntities(const cGameCore& game) {
    long count = 0;
    for (const cEntity* entity : game.entities) {
        count += dynamic_cast<const cSoundEntity*>(entity) == nullptr ? 1 : 0;
    }
    return count;
}

// Game seconds played per second of the processor's; the aim of 0.5 % of a
// 60 Hz frame is met at 200 and more.
benchmark::Counter simulatedSecondsPerSecond(benchmark::State& state) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * cTimedemo::kStep,
                              benchmark::Counter::kIsRate);
}

// The live entities after each frame of the heaviest second, on average.
double entitiesInHeaviestSecond() {
    cHeadlessBattle battle;
    long entities = 0;
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        battle.step();
        entities += liveEntities(*battle.game);
    }
    return static_cast<double>(entities) / kFramesPerSecond;
}

// Each iteration is one of the heaviest second's 60 frames, in order; after
// the 60th the battle is built again with the timing paused and stepped back
// to the start of that second, so no frame from outside it is ever timed.
void heaviestBattleFrame(benchmark::State& state) {
    const cGameFolder folder("");
    auto battle = std::make_unique<cHeadlessBattle>();
    int framesIntoSecond = 0;
    for (auto _ : state) {
        if (framesIntoSecond == kFramesPerSecond) {
            state.PauseTiming();
            battle.reset();
            battle = std::make_unique<cHeadlessBattle>();
            framesIntoSecond = 0;
            state.ResumeTiming();
        }
        if (!battle->step()) {
            state.SkipWithError("the battle was meant to go on");
            break;
        }
        ++framesIntoSecond;
    }
    battle.reset();
    state.counters["entities"] = entitiesInHeaviestSecond();
    state.counters["simulated_s_per_s"] = simulatedSecondsPerSecond(state);
}
BENCHMARK(heaviestBattleFrame)->Unit(benchmark::kMicrosecond);

// A call the game made on its terrain, with what it was given.
struct TerrainCall {
    enum class eKind { Update, CutCircle, Sink, LineHit, LineHitWithPoint, SurfaceBelow };
    eKind kind = eKind::Update;
    std::array<float, 4> values{};
};

// While recording, every call made on this one terrain is written down in
// order. The link line of this benchmark routes the game's calls on cTerrain
// through the wrappers below (ld's --wrap), so the game itself is untouched;
// outside a recording a wrapper costs one test of a null pointer.
const cTerrain* recordedTerrain = nullptr;
std::vector<TerrainCall>* recording = nullptr;

void note(const cTerrain* terrain, const TerrainCall& call) {
    if (recording != nullptr && terrain == recordedTerrain) {
        recording->push_back(call);
    }
}

}  // namespace

// The member functions as the linker names them; the object comes first.
extern "C" {
void __real__ZN8cTerrain6updateEf(cTerrain* terrain, float dt);
void __real__ZN8cTerrain9cutCircleEfff(cTerrain* terrain, float x, float y, float radius);
void __real__ZN8cTerrain4sinkEf(cTerrain* terrain, float amount);
bool __real__ZNK8cTerrain7lineHitEffffPfS0_(const cTerrain* terrain, float x1, float y1, float x2,
                                            float y2, float* hitX, float* hitY);
float __real__ZNK8cTerrain12surfaceBelowEff(const cTerrain* terrain, float x, float y);

void __wrap__ZN8cTerrain6updateEf(cTerrain* terrain, float dt) {
    note(terrain, {TerrainCall::eKind::Update, {dt}});
    __real__ZN8cTerrain6updateEf(terrain, dt);
}
void __wrap__ZN8cTerrain9cutCircleEfff(cTerrain* terrain, float x, float y, float radius) {
    note(terrain, {TerrainCall::eKind::CutCircle, {x, y, radius}});
    __real__ZN8cTerrain9cutCircleEfff(terrain, x, y, radius);
}
void __wrap__ZN8cTerrain4sinkEf(cTerrain* terrain, float amount) {
    note(terrain, {TerrainCall::eKind::Sink, {amount}});
    __real__ZN8cTerrain4sinkEf(terrain, amount);
}
bool __wrap__ZNK8cTerrain7lineHitEffffPfS0_(const cTerrain* terrain, float x1, float y1, float x2,
                                            float y2, float* hitX, float* hitY) {
    const auto kind =
        hitX != nullptr ? TerrainCall::eKind::LineHitWithPoint : TerrainCall::eKind::LineHit;
    note(terrain, {kind, {x1, y1, x2, y2}});
    return __real__ZNK8cTerrain7lineHitEffffPfS0_(terrain, x1, y1, x2, y2, hitX, hitY);
}
float __wrap__ZNK8cTerrain12surfaceBelowEff(const cTerrain* terrain, float x, float y) {
    note(terrain, {TerrainCall::eKind::SurfaceBelow, {x, y}});
    return __real__ZNK8cTerrain12surfaceBelowEff(terrain, x, y);
}
}

namespace {

// One frame of the battle as its terrain saw it: the ground before the frame
// and every call the frame made on it.
struct RecordedFrame {
    cTerrain groundBefore;
    std::vector<TerrainCall> calls;
};

void replay(cTerrain& terrain, const std::vector<TerrainCall>& calls) {
    for (const TerrainCall& call : calls) {
        const auto& v = call.values;
        float hitX = 0.0f;
        float hitY = 0.0f;
        switch (call.kind) {
            case TerrainCall::eKind::Update:
                terrain.update(v[0]);
                break;
            case TerrainCall::eKind::CutCircle:
                terrain.cutCircle(v[0], v[1], v[2]);
                break;
            case TerrainCall::eKind::Sink:
                terrain.sink(v[0]);
                break;
            case TerrainCall::eKind::LineHit:
                benchmark::DoNotOptimize(terrain.lineHit(v[0], v[1], v[2], v[3]));
                break;
            case TerrainCall::eKind::LineHitWithPoint:
                benchmark::DoNotOptimize(terrain.lineHit(v[0], v[1], v[2], v[3], &hitX, &hitY));
                benchmark::DoNotOptimize(hitX);
                benchmark::DoNotOptimize(hitY);
                break;
            case TerrainCall::eKind::SurfaceBelow:
                benchmark::DoNotOptimize(terrain.surfaceBelow(v[0], v[1]));
                break;
        }
    }
}

bool sameSegment(const TerrainSegment& a, const TerrainSegment& b) {
    return a.topLeft == b.topLeft && a.topRight == b.topRight && a.bottomLeft == b.bottomLeft &&
           a.bottomRight == b.bottomRight && a.colourTopLeft == b.colourTopLeft &&
           a.colourTopRight == b.colourTopRight && a.colourBottomLeft == b.colourBottomLeft &&
           a.colourBottomRight == b.colourBottomRight && a.joinedBelow == b.joinedBelow &&
           a.falling == b.falling && a.fallDelay == b.fallDelay && a.fallSpeed == b.fallSpeed;
}

bool sameGround(const cTerrain& a, const cTerrain& b) {
    if (a.slices.size() != b.slices.size()) {
        return false;
    }
    for (std::size_t s = 0; s < a.slices.size(); ++s) {
        if (!std::equal(a.slices[s].begin(), a.slices[s].end(), b.slices[s].begin(),
                        b.slices[s].end(), sameSegment)) {
            return false;
        }
    }
    return true;
}

// The heaviest second of the battle, frame by frame. Empty when the round
// changed its landscape during the second, or when a replay of the calls
// does not leave the ground as the battle did: then something the frame
// did to the ground went unrecorded.
std::vector<RecordedFrame> recordHeaviestSecond() {
    cHeadlessBattle battle;
    const cTerrain* terrain = battle.game->terrain.get();
    std::vector<RecordedFrame> frames;
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        if (terrain == nullptr || battle.game->terrain.get() != terrain) {
            return {};
        }
        RecordedFrame& recorded = frames.emplace_back(RecordedFrame{*terrain, {}});
        recordedTerrain = terrain;
        recording = &recorded.calls;
        battle.step();
        recording = nullptr;
        recordedTerrain = nullptr;
    }
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        cTerrain ground = frames[frame].groundBefore;
        replay(ground, frames[frame].calls);
        const cTerrain& after =
            frame + 1 < frames.size() ? frames[frame + 1].groundBefore : *terrain;
        if (!sameGround(ground, after)) {
            return {};
        }
    }
    return frames;
}

// Each iteration replays one frame of the heaviest second on the ground as
// that frame found it: the settling, the craters of its blasts, the paths of
// its projectiles, the computer players' lines of sight and the tanks' looks
// at the ground below them, in the order the frame made them. The frames
// are replayed in order on one copy of the ground, which the recording has
// shown to pass through the battle's own ground from frame to frame; after
// the 60th the copy is made again with the timing paused.
void heaviestFrameTerrainWork(benchmark::State& state) {
    const cGameFolder folder("");
    const std::vector<RecordedFrame> frames = recordHeaviestSecond();
    if (frames.empty()) {
        state.SkipWithError("the recorded calls did not give the battle's ground again");
        return;
    }
    cTerrain ground = frames.front().groundBefore;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == frames.size()) {
            state.PauseTiming();
            ground = frames.front().groundBefore;
            next = 0;
            state.ResumeTiming();
        }
        replay(ground, frames[next++].calls);
        benchmark::ClobberMemory();
    }
    std::size_t calls = 0;
    std::size_t craters = 0;
    for (const RecordedFrame& frame : frames) {
        calls += frame.calls.size();
        craters += static_cast<std::size_t>(std::count_if(
            frame.calls.begin(), frame.calls.end(),
            [](const TerrainCall& call) { return call.kind == TerrainCall::eKind::CutCircle; }));
    }
    const auto perFrame = [&](std::size_t count) {
        return static_cast<double>(count) / static_cast<double>(frames.size());
    };
    state.counters["calls"] = perFrame(calls);
    state.counters["craters"] = perFrame(craters);
}
BENCHMARK(heaviestFrameTerrainWork)->Unit(benchmark::kMicrosecond);

}  // namespace
