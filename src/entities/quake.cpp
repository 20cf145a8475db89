#include "entities/quake.h"

#include <cmath>

#include "battlefield/terrain.h"
#include "entities/world.h"
#include "platform/assetslots.h"
#include "platform/audio.h"
#include "platform/inifile.h"

QuakeSettings cQuake::settings;

namespace {}  // namespace

cQuake::cQuake(cWorld* world) : cEntity(world), quakeTimer(settings.timeTillFirstQuake) {}

cQuake::~cQuake() {
    if (rumble) {
        world->sounds().stopSound(*rumble);
    }
    if (shaking) {
        world->shiftView(0.0f, 0.0f);
    }
}

// All may be 0: a quake that only shakes, one that only sinks the ground,
// quakes one after another. Ground that rises instead would never settle.
QuakeSettings QuakeSettings::read(const cIniFile& file) {
    constexpr QuakeSettings defaults;
    return {
        .quakeDuration = file.getNonNegativeFloat("Quake", "QuakeDuration", defaults.quakeDuration),
        .quakeDropRate = file.getNonNegativeFloat("Quake", "QuakeDropRate", defaults.quakeDropRate),
        .timeTillFirstQuake =
            file.getNonNegativeFloat("Quake", "TimeTillFirstQuake", defaults.timeTillFirstQuake),
        .timeBetweenQuakes =
            file.getNonNegativeFloat("Quake", "TimeBetweenQuakes", defaults.timeBetweenQuakes),
        .shakeAmplitude =
            file.getNonNegativeFloat("Quake", "ShakeAmplitude", defaults.shakeAmplitude),
        .shakeFrequency =
            file.getNonNegativeFloat("Quake", "ShakeFrequency", defaults.shakeFrequency),
    };
}

void cQuake::loadSettings(const cIniFile& file) {
    settings = QuakeSettings::read(file);
}

// A quake that starts in one frame sinks the ground from the next frame on.
bool cQuake::update(float dt) {
    quakeTimer -= dt;
    if (!shaking) {
        if (quakeTimer < 0.0f) {
            startQuake();
        }
    } else {
        shake(dt);
    }
    return true;
}

void cQuake::startQuake() {
    shaking = true;
    quakeTimer = settings.quakeDuration;
    unsigned int sound = 0;
    world->sounds().startSound(sound, kSoundQuake, true);
    rumble = sound;
}

// The last frame of a quake still sinks and shakes before the view is put back.
void cQuake::shake(float dt) {
    if (world->currentTerrain() != nullptr) {
        world->currentTerrain()->sink(dt * settings.quakeDropRate);
    }
    const float shift = std::sin((settings.quakeDuration - quakeTimer) * settings.shakeFrequency) *
                        settings.shakeAmplitude;
    x = shift;
    world->shiftView(shift, 0.0f);
    if (quakeTimer < 0.0f) {
        stopQuake();
    }
}

void cQuake::stopQuake() {
    shaking = false;
    quakeTimer = settings.timeBetweenQuakes;
    x = 0.0f;
    world->shiftView(0.0f, 0.0f);
    if (rumble) {
        world->sounds().stopSound(*rumble);
        rumble.reset();
    }
}
