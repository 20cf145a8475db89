/*
 * Supplies the signal building blocks that the sound recipes mix: noise, envelopes, filters, an
 * oscillator, loop assembly and level finishing. Sources and filters work one sample at a time and
 * carry their state between calls, so samples must be produced in time order. The finishing steps
 * then edit a whole signal in place, and the fades come before normalising so that the peak is
 * measured on what remains. Conversion to 16-bit integers comes last.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Cycles run before the kept one, long enough for every filter to settle.
constexpr int kSettlingCycles = 2;
constexpr float kFullScale = 32767.0f;

}  // namespace

int samplesFor(float seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

float secondsAt(int sample) {
    return static_cast<float>(sample) / kSampleRate;
}

Signal whiteNoise(int count, Random& random) {
    Signal noise(static_cast<std::size_t>(count));
    for (float& sample : noise) {
        sample = random.range(-1.0f, 1.0f);
    }
    return noise;
}

// Falls from 1 at t = 0 to about 0.37 after one time constant and 0.05 after three; it never quite
// reaches zero, hence the separate fade-out.
float decay(float t, float timeConstant) {
    return std::exp(-t / timeConstant);
}

float rise(float t, float attack) {
    return std::min(1.0f, t / attack);
}

// Dividing by a0 here lets process() leave that term out.
void Biquad::setCoefficients(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

// Only the coefficients change, not the stored history, so a sweep can retune the filter before
// every sample without restarting it.
void Biquad::setLowPass(float frequency, float q) {
    const float w = static_cast<float>(kTwoPi) * frequency / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    setCoefficients((1.0f - c) * 0.5f, 1.0f - c, (1.0f - c) * 0.5f, 1.0f + alpha, -2.0f * c,
                    1.0f - alpha);
}

void Biquad::setHighPass(float frequency, float q) {
    const float w = static_cast<float>(kTwoPi) * frequency / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    setCoefficients((1.0f + c) * 0.5f, -(1.0f + c), (1.0f + c) * 0.5f, 1.0f + alpha, -2.0f * c,
                    1.0f - alpha);
}

void Biquad::setBandPass(float frequency, float q) {
    // Constant peak gain: the band's centre passes at full level.
    const float w = static_cast<float>(kTwoPi) * frequency / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    setCoefficients(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

// The older history slots must be overwritten first, or the previous sample would be lost.
float Biquad::process(float input) {
    const float output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

float Oscillator::next(float frequency) {
    const float value = static_cast<float>(std::sin(kTwoPi * phase_));
    // Accumulating phase, rather than computing it from time, keeps the wave continuous when the
    // frequency changes between calls.
    phase_ += static_cast<double>(frequency) / kSampleRate;
    phase_ -= std::floor(phase_);
    return value;
}

// The callback runs three times per position, so its result may depend only on position and on
// filter state that dies away.
Signal renderCycle(int length, const std::function<float(int position)>& process) {
    for (int i = 0; i < kSettlingCycles * length; ++i) {
        process(i % length);
    }
    Signal cycle(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        cycle[static_cast<std::size_t>(i)] = process(i);
    }
    return cycle;
}

void addWrapped(Signal& loop, const Signal& shot, int offset) {
    const std::size_t length = loop.size();
    for (std::size_t i = 0; i < shot.size(); ++i) {
        // A 0.16 s shot laid at 0.4 s in a 0.5 s loop spills its last 0.06 s onto the start. The
        // loop must not be empty.
        loop[(static_cast<std::size_t>(offset) + i) % length] += shot[i];
    }
}

void normalise(Signal& signal, float peak) {
    float highest = 0.0f;
    for (float sample : signal) {
        highest = std::max(highest, std::fabs(sample));
    }
    // Silence stays as it is; the gain would otherwise divide by zero.
    if (highest <= 0.0f) {
        return;
    }
    const float gain = peak / highest;
    for (float& sample : signal) {
        sample *= gain;
    }
}

void fadeIn(Signal& signal, float seconds) {
    const int count = std::min(samplesFor(seconds), static_cast<int>(signal.size()));
    for (int i = 0; i < count; ++i) {
        signal[static_cast<std::size_t>(i)] *= static_cast<float>(i) / count;
    }
}

void fadeOut(Signal& signal, float seconds) {
    const int size = static_cast<int>(signal.size());
    const int count = std::min(samplesFor(seconds), size);
    for (int i = 0; i < count; ++i) {
        // The last sample reaches exactly zero.
        signal[static_cast<std::size_t>(size - 1 - i)] *= static_cast<float>(i) / count;
    }
}

std::vector<std::int16_t> toPcm16(const Signal& signal) {
    std::vector<std::int16_t> samples;
    samples.reserve(signal.size());
    for (float sample : signal) {
        // Clamping first keeps the rounded value within -32767 to 32767, which fits 16 bits.
        const float scaled = std::clamp(sample, -1.0f, 1.0f) * kFullScale;
        samples.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return samples;
}

}  // namespace assetgen
