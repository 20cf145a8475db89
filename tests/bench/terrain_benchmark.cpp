// How long the terrain's per-round and per-frame work takes at the default,
// a typical and a very fine number of slices. Figures only: nothing here
// passes or fails on speed.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "battlefield/terrain.h"

namespace {

constexpr double kSeed = 123.456;

TerrainSettings withSlices(benchmark::State& state) {
    TerrainSettings settings;
    settings.slices = static_cast<int>(state.range(0));
    return settings;
}

struct Blast {
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
};

// Blasts where shells meet the ground, as in a round of play.
std::vector<Blast> blastsOn(const cTerrain& terrain, int count) {
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> x(-10.0f, 10.0f);
    std::uniform_real_distribution<float> depth(-0.5f, 1.0f);
    std::uniform_real_distribution<float> radius(0.3f, 1.5f);
    std::vector<Blast> blasts;
    for (int i = 0; i < count; ++i) {
        const float bx = x(random);
        blasts.push_back({bx, terrain.surfaceBelow(bx, 100.0f) - depth(random), radius(random)});
    }
    return blasts;
}

void generation(benchmark::State& state) {
    const TerrainSettings settings = withSlices(state);
    for (auto _ : state) {
        cTerrain terrain(settings, kSeed);
        benchmark::DoNotOptimize(terrain.slices.data());
    }
}
BENCHMARK(generation)->Arg(10)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One blast on fresh ground; the ground is made again, untimed, after each.
void cutCircle(benchmark::State& state) {
    const cTerrain fresh(withSlices(state), kSeed);
    const std::vector<Blast> blasts = blastsOn(fresh, 64);
    cTerrain terrain = fresh;
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        terrain = fresh;
        const Blast& blast = blasts[next++ % blasts.size()];
        state.ResumeTiming();
        terrain.cutCircle(blast.x, blast.y, blast.radius);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(cutCircle)->Arg(10)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A shell's path over one frame, falling onto the ground at various places.
void lineHitFrameStep(benchmark::State& state) {
    const cTerrain terrain(withSlices(state), kSeed);
    std::mt19937 random(11u);
    std::uniform_real_distribution<float> x(-9.5f, 9.5f);
    std::vector<std::array<float, 4>> paths;
    for (int i = 0; i < 256; ++i) {
        const float x1 = x(random);
        const float surface = terrain.surfaceBelow(x1, 100.0f);
        paths.push_back({x1, surface + 0.2f, x1 + 0.15f, surface - 0.2f});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& p = paths[next++ % paths.size()];
        float hitX = 0.0f;
        float hitY = 0.0f;
        benchmark::DoNotOptimize(terrain.lineHit(p[0], p[1], p[2], p[3], &hitX, &hitY));
    }
}
BENCHMARK(lineHitFrameStep)->Arg(10)->Arg(200)->Arg(2000);

// The longest question: a line of sight over the whole field, high above the ground.
void lineHitAcrossTheField(benchmark::State& state) {
    const cTerrain terrain(withSlices(state), kSeed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(terrain.lineHit(-10.5f, 7.0f, 10.5f, 6.9f));
    }
}
BENCHMARK(lineHitAcrossTheField)->Arg(10)->Arg(200)->Arg(2000);

// A frame of settling with nothing loose: the cost every frame of a round pays.
void updateAtRest(benchmark::State& state) {
    cTerrain terrain(withSlices(state), kSeed);
    for (auto _ : state) {
        terrain.update(0.016f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(updateAtRest)->Arg(10)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A frame of settling after 20 blasts, with the loosened ground hanging on
// (its pause never runs out, so every frame walks the same chains).
void updateWithLooseGround(benchmark::State& state) {
    TerrainSettings settings = withSlices(state);
    settings.fallPause = 1.0e9f;
    cTerrain terrain(settings, kSeed);
    for (const Blast& blast : blastsOn(terrain, 20)) {
        terrain.cutCircle(blast.x, blast.y, blast.radius);
    }
    for (auto _ : state) {
        terrain.update(0.016f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(updateWithLooseGround)->Arg(10)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A frame of settling while loosened ground falls and lands; the ground is
// cut again, untimed, whenever it has all come to rest.
void updateWithFallingGround(benchmark::State& state) {
    const cTerrain fresh(withSlices(state), kSeed);
    const std::vector<Blast> blasts = blastsOn(fresh, 20);
    cTerrain terrain = fresh;
    int framesLeft = 0;
    for (auto _ : state) {
        if (framesLeft-- == 0) {
            state.PauseTiming();
            terrain = fresh;
            for (const Blast& blast : blasts) {
                terrain.cutCircle(blast.x, blast.y, blast.radius);
            }
            framesLeft = 120;  // two seconds of frames: everything has landed by then
            state.ResumeTiming();
        }
        terrain.update(0.016f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(updateWithFallingGround)->Arg(10)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
