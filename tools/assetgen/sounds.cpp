#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// -1 dBFS: loud, with a little room so no sample ever clips.
constexpr float kPeak = 0.891f;
constexpr float kOneShotFadeIn = 0.002f;
constexpr double kTwoPi = 6.283185307179586;

float sinePhase(float cycles) {
    return static_cast<float>(std::sin(kTwoPi * cycles));
}

// 0 for the first part of a sound, easing to 1 at its end.
float lateFade(float progress, float from) {
    const float t = std::clamp((progress - from) / (1.0f - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Every bang of the game is a mix of the same layers in different measure: a
// falling low sine (the thump), noise through a closing low-pass (the body),
// a short burst of high noise (the crack), scattered clicks (the crackle of
// debris) and low noise (the rumble that lingers).
struct BlastVoice {
    float seconds = 1.0f;
    int seed = 1;

    float thumpLevel = 1.0f;
    float thumpFrom = 100.0f;  // Hz at the start
    float thumpTo = 40.0f;     // Hz it settles at
    float thumpSweep = 0.05f;  // time constant of the fall, seconds
    float thumpDecay = 0.2f;

    float bodyLevel = 1.0f;
    float bodyOpen = 3000.0f;   // low-pass cutoff at the start, Hz
    float bodyClosed = 250.0f;  // cutoff it closes to
    float bodySweep = 0.1f;
    float bodyDecay = 0.3f;

    float crackLevel = 0.5f;
    float crackCutoff = 2000.0f;  // high-pass, Hz
    float crackDecay = 0.01f;

    float crackleLevel = 0.0f;
    float crackleRate = 0.0f;  // clicks per second at the start
    float crackleDecay = 0.4f;
    float crackleBand = 2500.0f;

    float rumbleLevel = 0.3f;
    float rumbleCutoff = 150.0f;
    float rumbleDecay = 0.5f;
    float attack = 0.003f;

    // Slow swelling of the rumble, for the long roll of a big explosion.
    float rollDepth = 0.0f;
    float rollRate = 0.0f;  // Hz

    float fadeOut = 0.08f;
};

class BlastRenderer {
public:
    explicit BlastRenderer(const BlastVoice& voice) : voice_(voice), random_(voice.seed) {
        crack_.setHighPass(voice.crackCutoff, 0.7f);
        crackle_.setBandPass(voice.crackleBand, 1.5f);
        crackleSecond_.setBandPass(voice.crackleBand, 1.5f);
        rumble_.setLowPass(voice.rumbleCutoff, 0.7f);
        rumbleSecond_.setLowPass(voice.rumbleCutoff, 0.7f);
    }

    float sample(float t) {
        // The layers draw from one noise generator, so they are taken in a
        // fixed order to give the same recording with every compiler.
        const float thumpPart = thump(t);
        const float bodyPart = body(t);
        const float crackPart = crack(t);
        const float cracklePart = crackle(t);
        const float rumblePart = rumble(t);
        return rise(t, voice_.attack) *
               (thumpPart + bodyPart + crackPart + cracklePart + rumblePart);
    }

private:
    float thump(float t) {
        const float frequency =
            voice_.thumpTo + (voice_.thumpFrom - voice_.thumpTo) * decay(t, voice_.thumpSweep);
        return voice_.thumpLevel * decay(t, voice_.thumpDecay) * thumpOscillator_.next(frequency);
    }

    float body(float t) {
        const float cutoff =
            voice_.bodyClosed + (voice_.bodyOpen - voice_.bodyClosed) * decay(t, voice_.bodySweep);
        body_.setLowPass(cutoff, 0.8f);
        return voice_.bodyLevel * decay(t, voice_.bodyDecay) * body_.process(noise());
    }

    float crack(float t) {
        return voice_.crackLevel * decay(t, voice_.crackDecay) * crack_.process(noise());
    }

    float crackle(float t) {
        // Clicks at random moments, ever fewer and fainter as the debris settles.
        const float fading = decay(t, voice_.crackleDecay);
        const float chance = voice_.crackleRate * fading / kSampleRate;
        const float click =
            random_.uniform() < chance ? random_.range(-1.0f, 1.0f) * 8.0f * fading : 0.0f;
        return voice_.crackleLevel * crackleSecond_.process(crackle_.process(click));
    }

    float rumble(float t) {
        const float roll =
            1.0f - voice_.rollDepth * 0.5f *
                       (1.0f + std::sin(static_cast<float>(kTwoPi) * voice_.rollRate * t +
                                        1.7f * std::sin(2.3f * t)));
        const float low = rumbleSecond_.process(rumble_.process(noise()));
        return voice_.rumbleLevel * decay(t, voice_.rumbleDecay) * roll * low * 2.5f;
    }

    float noise() { return random_.range(-1.0f, 1.0f); }

    BlastVoice voice_;
    Random random_;
    Oscillator thumpOscillator_;
    Biquad body_;
    Biquad crack_;
    Biquad crackle_;
    Biquad crackleSecond_;
    Biquad rumble_;
    Biquad rumbleSecond_;
};

void finishOneShot(Signal& signal, float fadeOutSeconds) {
    fadeIn(signal, kOneShotFadeIn);
    fadeOut(signal, fadeOutSeconds);
    normalise(signal, kPeak);
}

Signal renderBlast(const BlastVoice& voice) {
    BlastRenderer renderer(voice);
    Signal signal(static_cast<std::size_t>(samplesFor(voice.seconds)));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = renderer.sample(secondsAt(static_cast<int>(i)));
    }
    finishOneShot(signal, voice.fadeOut);
    return signal;
}

// A noise source that repeats exactly every `length` samples, for loops.
class CyclicNoise {
public:
    CyclicNoise(int length, int seed) {
        Random random(static_cast<std::uint64_t>(seed));
        samples_ = whiteNoise(length, random);
    }
    float at(int position) const { return samples_[static_cast<std::size_t>(position)]; }

private:
    Signal samples_;
};

// One shot of the machine gun, to be laid into its loop.
Signal machineGunShot(Random& random, float level) {
    constexpr float kShotSeconds = 0.16f;
    Signal shot(static_cast<std::size_t>(samplesFor(kShotSeconds)));
    Oscillator thump;
    Biquad body;
    Biquad crack;
    Biquad clatter;
    crack.setHighPass(2500.0f, 0.7f);
    clatter.setBandPass(1900.0f, 4.0f);
    constexpr float kBoltDelay = 0.035f;  // the action cycling after the bang
    for (std::size_t i = 0; i < shot.size(); ++i) {
        const float t = secondsAt(static_cast<int>(i));
        const float noise = random.range(-1.0f, 1.0f);
        body.setLowPass(400.0f + 3500.0f * decay(t, 0.012f), 0.8f);
        const float bang = 0.9f * decay(t, 0.012f) * thump.next(70.0f + 90.0f * decay(t, 0.01f)) +
                           0.8f * decay(t, 0.022f) * body.process(noise) +
                           0.5f * decay(t, 0.004f) * crack.process(noise);
        const float boltTime = t - kBoltDelay;
        const float bolt = boltTime > 0.0f ? 0.25f * decay(boltTime, 0.01f) * clatter.process(noise)
                                           : clatter.process(0.0f);
        shot[i] = level * rise(t, 0.0008f) * (bang + bolt);
    }
    return shot;
}

}  // namespace

Signal makeFireShell() {
    BlastVoice voice;
    voice.seconds = 0.6f;
    voice.seed = 101;
    voice.thumpFrom = 160.0f;
    voice.thumpTo = 45.0f;
    voice.thumpSweep = 0.03f;
    voice.thumpDecay = 0.09f;
    voice.bodyLevel = 0.9f;
    voice.bodyOpen = 4000.0f;
    voice.bodyClosed = 300.0f;
    voice.bodySweep = 0.05f;
    voice.bodyDecay = 0.12f;
    voice.crackLevel = 0.6f;
    voice.crackDecay = 0.008f;
    voice.rumbleLevel = 0.35f;
    voice.rumbleCutoff = 200.0f;
    voice.rumbleDecay = 0.2f;
    voice.attack = 0.0015f;
    voice.fadeOut = 0.1f;
    return renderBlast(voice);
}

Signal makeShellDeath() {
    BlastVoice voice;
    voice.seconds = 1.2f;
    voice.seed = 202;
    voice.thumpFrom = 100.0f;
    voice.thumpTo = 32.0f;
    voice.thumpSweep = 0.08f;
    voice.thumpDecay = 0.3f;
    voice.bodyOpen = 1700.0f;
    voice.bodyClosed = 200.0f;
    voice.bodySweep = 0.15f;
    voice.bodyDecay = 0.35f;
    voice.crackLevel = 0.35f;
    voice.crackDecay = 0.015f;
    voice.crackleLevel = 0.45f;
    voice.crackleRate = 180.0f;
    voice.crackleDecay = 0.4f;
    voice.crackleBand = 2500.0f;
    voice.rumbleLevel = 0.5f;
    voice.rumbleCutoff = 120.0f;
    voice.rumbleDecay = 0.6f;
    voice.attack = 0.005f;
    voice.fadeOut = 0.25f;
    return renderBlast(voice);
}

Signal makeMissileDeath() {
    // Sharper than a shell: a hard crack and a bright burst over a shorter boom.
    BlastVoice voice;
    voice.seconds = 1.2f;
    voice.seed = 303;
    voice.thumpLevel = 1.3f;
    voice.bodyLevel = 1.6f;
    voice.thumpFrom = 160.0f;
    voice.thumpTo = 40.0f;
    voice.thumpSweep = 0.05f;
    voice.thumpDecay = 0.2f;
    voice.bodyOpen = 6500.0f;
    voice.bodyClosed = 400.0f;
    voice.bodySweep = 0.08f;
    voice.bodyDecay = 0.18f;
    voice.crackLevel = 0.55f;
    voice.crackCutoff = 1500.0f;
    voice.crackDecay = 0.02f;
    voice.crackleLevel = 0.5f;
    voice.crackleRate = 300.0f;
    voice.crackleDecay = 0.3f;
    voice.crackleBand = 3500.0f;
    voice.rumbleLevel = 0.35f;
    voice.rumbleCutoff = 150.0f;
    voice.rumbleDecay = 0.45f;
    voice.attack = 0.001f;
    voice.fadeOut = 0.25f;
    return renderBlast(voice);
}

Signal makeNuke() {
    // Big and deep: a very low boom, a long rolling rumble and debris that
    // keeps falling for seconds.
    BlastVoice voice;
    voice.seconds = 3.0f;
    voice.seed = 404;
    voice.thumpFrom = 70.0f;
    voice.thumpTo = 20.0f;
    voice.thumpSweep = 0.2f;
    voice.thumpDecay = 0.9f;
    voice.bodyLevel = 1.1f;
    voice.bodyOpen = 2500.0f;
    voice.bodyClosed = 90.0f;
    voice.bodySweep = 0.4f;
    voice.bodyDecay = 0.8f;
    voice.crackLevel = 0.5f;
    voice.crackDecay = 0.03f;
    voice.crackleLevel = 0.3f;
    voice.crackleRate = 120.0f;
    voice.crackleDecay = 1.0f;
    voice.crackleBand = 1800.0f;
    voice.rumbleLevel = 0.9f;
    voice.rumbleCutoff = 130.0f;
    voice.rumbleDecay = 1.3f;
    voice.rollDepth = 0.5f;
    voice.rollRate = 1.6f;
    voice.attack = 0.02f;
    voice.fadeOut = 0.5f;
    return renderBlast(voice);
}

Signal makeQuake() {
    // Deep rumble that swells and ebbs; all modulations complete whole cycles
    // in the two seconds so the loop closes.
    const int length = samplesFor(2.0f);
    const CyclicNoise noise(length, 505);
    const CyclicNoise grit(length, 506);
    Biquad low;
    Biquad lower;
    Biquad grind;
    low.setLowPass(160.0f, 0.7f);
    lower.setLowPass(60.0f, 0.9f);
    grind.setBandPass(420.0f, 2.0f);
    Signal signal = renderCycle(length, [&](int position) {
        const float cycle = static_cast<float>(position) / length;
        const float swell =
            0.65f + 0.2f * sinePhase(3.0f * cycle) + 0.15f * sinePhase(7.0f * cycle + 0.3f);
        const float rumble = lower.process(low.process(noise.at(position))) * 3.0f;
        // Grinding rock comes and goes at uneven moments.
        const float surge = sinePhase(3.0f * cycle + 0.1f) +
                            0.6f * sinePhase(7.0f * cycle + 0.35f) +
                            0.4f * sinePhase(11.0f * cycle + 0.6f);
        const float grindLevel = 0.3f * std::max(0.0f, surge - 0.3f);
        const float sub = 0.25f * sinePhase(60.0f * cycle);  // 30 Hz
        return swell * (rumble + sub) + grindLevel * grind.process(grit.at(position));
    });
    normalise(signal, kPeak);
    return signal;
}

Signal makeJumpJets() {
    const int length = samplesFor(1.0f);
    const CyclicNoise noise(length, 606);
    Biquad hiss;
    Biquad roar;
    Biquad roarSecond;
    Biquad middle;
    hiss.setBandPass(2600.0f, 0.8f);
    roar.setLowPass(320.0f, 0.7f);
    roarSecond.setLowPass(320.0f, 0.7f);
    middle.setBandPass(900.0f, 1.0f);
    // Takes the harsh top off the hiss.
    Biquad soften;
    soften.setLowPass(5000.0f, 0.7f);
    Signal signal = renderCycle(length, [&](int position) {
        const float cycle = static_cast<float>(position) / length;
        const float n = noise.at(position);
        // A fast flutter of the flame, 13 times a second.
        const float flutter =
            1.0f + 0.15f * sinePhase(13.0f * cycle) + 0.08f * sinePhase(29.0f * cycle);
        return flutter * (0.45f * soften.process(hiss.process(n)) +
                          1.6f * roarSecond.process(roar.process(n)) + 0.4f * middle.process(n));
    });
    normalise(signal, kPeak);
    return signal;
}

Signal makeMissileFlight() {
    const int length = samplesFor(1.0f);
    const CyclicNoise noise(length, 707);
    Biquad whoosh;
    Biquad roar;
    whoosh.setBandPass(1300.0f, 1.2f);
    roar.setLowPass(450.0f, 0.7f);
    Biquad soften;
    soften.setLowPass(4500.0f, 0.7f);
    constexpr float kToneCycles = 190.0f;  // a steady 190 Hz engine whine
    Signal signal = renderCycle(length, [&](int position) {
        const float cycle = static_cast<float>(position) / length;
        const float n = noise.at(position);
        float tone = 0.0f;
        for (int harmonic = 1; harmonic <= 5; ++harmonic) {
            tone += sinePhase(kToneCycles * harmonic * cycle) / static_cast<float>(harmonic);
        }
        const float pulse = 1.0f + 0.1f * sinePhase(8.0f * cycle);
        return pulse * (0.7f * soften.process(whoosh.process(n)) + 0.6f * roar.process(n)) +
               0.22f * tone;
    });
    normalise(signal, kPeak);
    return signal;
}

Signal makeMissileLaunch() {
    // Ignition pop, then a whoosh and a motor note whose pitch climbs as the
    // missile speeds away.
    constexpr float kSeconds = 0.8f;
    Random random(808);
    Biquad whoosh;
    Biquad whooshSecond;
    Biquad roar;
    Biquad pop;
    Oscillator motor;
    roar.setLowPass(350.0f, 0.7f);
    pop.setLowPass(900.0f, 0.7f);
    Signal signal(static_cast<std::size_t>(samplesFor(kSeconds)));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = secondsAt(static_cast<int>(i));
        const float progress = t / kSeconds;
        const float n = random.range(-1.0f, 1.0f);
        const float band = 300.0f * std::pow(10.0f, progress);
        whoosh.setBandPass(band, 2.5f);
        whooshSecond.setBandPass(band, 2.5f);
        const float swell = rise(t, 0.08f) * (1.0f - lateFade(progress, 0.55f));
        const float note = 0.15f * motor.next(band * 0.25f);
        signal[i] = swell * (2.0f * whooshSecond.process(whoosh.process(n)) +
                             0.35f * roar.process(n) + note) +
                    0.8f * decay(t, 0.03f) * pop.process(n);
    }
    finishOneShot(signal, 0.08f);
    return signal;
}

Signal makeMachineGun() {
    // Five evenly spaced rounds in half a second (ten a second, as the gun
    // fires); the tail of the last wraps into the start so the loop is seamless.
    constexpr int kShots = 5;
    const int length = samplesFor(0.5f);
    const int spacing = length / kShots;
    Signal loop(static_cast<std::size_t>(length), 0.0f);
    Random random(909);
    for (int shot = 0; shot < kShots; ++shot) {
        const float level = random.range(0.9f, 1.0f);
        addWrapped(loop, machineGunShot(random, level), shot * spacing);
    }
    normalise(loop, kPeak);
    return loop;
}

Signal makeMetalHit() {
    // A struck plate rings with partials that are not whole multiples of each
    // other, the higher ones dying faster.
    struct Partial {
        float frequency;
        float level;
        float decaySeconds;
    };
    static const std::vector<Partial> kPartials = {
        {1160.0f, 1.0f, 0.09f},  {2570.0f, 0.7f, 0.06f},  {3390.0f, 0.55f, 0.05f},
        {4830.0f, 0.4f, 0.035f}, {6120.0f, 0.3f, 0.025f}, {7770.0f, 0.2f, 0.02f},
    };
    constexpr float kSeconds = 0.3f;
    Random random(1010);
    Biquad click;
    click.setHighPass(3000.0f, 0.7f);
    std::vector<Oscillator> oscillators(kPartials.size());
    Signal signal(static_cast<std::size_t>(samplesFor(kSeconds)));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = secondsAt(static_cast<int>(i));
        float ring = 0.0f;
        for (std::size_t p = 0; p < kPartials.size(); ++p) {
            ring += kPartials[p].level * decay(t, kPartials[p].decaySeconds) *
                    oscillators[p].next(kPartials[p].frequency);
        }
        signal[i] = ring + 0.8f * decay(t, 0.003f) * click.process(random.range(-1.0f, 1.0f));
    }
    finishOneShot(signal, 0.03f);
    return signal;
}

}  // namespace assetgen
