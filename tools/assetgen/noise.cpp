#include "noise.h"

#include <stb_perlin.h>

#include <cassert>

namespace assetgen {

namespace {

// The gradient noise itself only wraps at 256 lattice cells (read by the
// assertion alone, so builds without assertions leave it unused).
[[maybe_unused]] constexpr int kLargestWrap = 256;

float fractalSum(float x, float y, int period, int octaves, int seed) {
    float sum = 0.0f;
    float weight = 1.0f;
    float weights = 0.0f;
    float frequency = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        const int wrap = period > 0 ? period << octave : 0;
        assert(wrap <= kLargestWrap && "tiling period too large for the noise lattice");
        sum += weight * stb_perlin_noise3_seed(x * frequency, y * frequency, 0.5f, wrap, wrap, 0,
                                               seed + octave);
        weights += weight;
        weight *= 0.5f;
        frequency *= 2.0f;
    }
    return sum / weights;
}

}  // namespace

std::uint64_t Random::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::uniform() {
    // The top 24 bits fill a float's mantissa exactly.
    return static_cast<float>(next() >> 40) / static_cast<float>(1u << 24);
}

float Random::range(float low, float high) {
    return low + (high - low) * uniform();
}

float fractalNoise(float x, float y, int octaves, int seed) {
    return fractalSum(x, y, 0, octaves, seed);
}

float tileableFractalNoise(float x, float y, int period, int octaves, int seed) {
    return fractalSum(x, y, period, octaves, seed);
}

}  // namespace assetgen
