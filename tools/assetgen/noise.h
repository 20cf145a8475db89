// Randomness for the generator that gives the same pictures and recordings on
// every run: a seeded generator of our own (never the C library's state or the
// clock) and smooth gradient noise for turbulence and textures.
#pragma once

#include <cstdint>

namespace assetgen {

// SplitMix64: tiny, fast and the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    float uniform();
    // Uniform in [low, high).
    float range(float low, float high);

private:
    std::uint64_t state_ = 0;
};

// Sum of octaves of smooth gradient noise, each twice the frequency and half the
// weight of the last; result about -1..1.
float fractalNoise(float x, float y, int octaves, int seed);
// As fractalNoise, but repeating every `period` units in x and y (period a
// power of two, at most 128), for pictures that tile.
float tileableFractalNoise(float x, float y, int period, int octaves, int seed);

}  // namespace assetgen
