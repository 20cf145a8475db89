// Building blocks for the recordings: noise, filters, envelopes and the final
// shaping (level, fades, 16-bit samples). Every recording is mono at the rate
// below.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "noise.h"

namespace assetgen {

constexpr int kSampleRate = 22050;

using Signal = std::vector<float>;

int samplesFor(float seconds);
float secondsAt(int sample);

Signal whiteNoise(int count, Random& random);

// Exponential fall from 1 with the given time constant in seconds.
float decay(float t, float timeConstant);
// Linear rise from 0 to 1 over `attack` seconds, then 1.
float rise(float t, float attack);

// Second-order filter (the usual audio-cookbook forms); its tuning may be
// changed between samples for sweeps without resetting its state.
class Biquad {
public:
    void setLowPass(float frequency, float q);
    void setHighPass(float frequency, float q);
    void setBandPass(float frequency, float q);
    float process(float input);

private:
    void setCoefficients(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_ = 1.0f;
    float b1_ = 0.0f;
    float b2_ = 0.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float x1_ = 0.0f;
    float x2_ = 0.0f;
    float y1_ = 0.0f;
    float y2_ = 0.0f;
};

// A sine whose frequency may change from sample to sample without jumps.
class Oscillator {
public:
    float next(float frequency);

private:
    double phase_ = 0.0;
};

// Runs a stateful per-sample process over a repeating cycle of `length`
// samples three times and keeps the last cycle. The process gets the sample's
// position in the cycle; as long as everything it reads repeats with the cycle,
// its filters have settled by then and the result loops without a seam.
Signal renderCycle(int length, const std::function<float(int position)>& process);

// Adds `shot` into `loop` starting at `offset`, wrapping past the end.
void addWrapped(Signal& loop, const Signal& shot, int offset);

// Scales the signal so its highest peak is `peak` (1 is full scale).
void normalise(Signal& signal, float peak);
void fadeIn(Signal& signal, float seconds);
void fadeOut(Signal& signal, float seconds);
std::vector<std::int16_t> toPcm16(const Signal& signal);

}  // namespace assetgen
