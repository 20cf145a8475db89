#include "entities/quake.h"

#include <cmath>

#include "battlefield/terrain.h"
#include "entities/world.h"
#include "platform/assetslots.h"
#include "platform/inifile.h"
#include "platform/audio.h"

float cQuake::quakeDuration = 5.0f;
float cQuake::quakeDropRate = 0.2f;
float cQuake::timeTillFirstQuake = 90.0f;
float cQuake::timeBetweenQuakes = 30.0f;
float cQuake::shakeAmplitude = 0.05f;
float cQuake::shakeFrequency = 50.0f;

namespace {


}  // namespace

cQuake::cQuake(cWorld* world) : cEntity(world), quakeTimer(timeTillFirstQuake) {}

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
void cQuake::loadSettings(const cIniFile& settings) {
    quakeDuration = settings.getNonNegativeFloat("Quake", "QuakeDuration", 5.0f);
    quakeDropRate = settings.getNonNegativeFloat("Quake", "QuakeDropRate", 0.2f);
    timeTillFirstQuake = settings.getNonNegativeFloat("Quake", "TimeTillFirstQuake", 90.0f);
    timeBetweenQuakes = settings.getNonNegativeFloat("Quake", "TimeBetweenQuakes", 30.0f);
    shakeAmplitude = settings.getNonNegativeFloat("Quake", "ShakeAmplitude", 0.05f);
    shakeFrequency = settings.getNonNegativeFloat("Quake", "ShakeFrequency", 50.0f);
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
    quakeTimer = quakeDuration;
    unsigned int sound = 0;
    world->sounds().startSound(sound, kSoundQuake, true);
    rumble = sound;
}

// The last frame of a quake still sinks and shakes before the view is put back.
void cQuake::shake(float dt) {
    if (world->currentTerrain() != nullptr) {
        world->currentTerrain()->sink(dt * quakeDropRate);
    }
    const float shift = std::sin((quakeDuration - quakeTimer) * shakeFrequency) * shakeAmplitude;
    x = shift;
    world->shiftView(shift, 0.0f);
    if (quakeTimer < 0.0f) {
        stopQuake();
    }
}

void cQuake::stopQuake() {
    shaking = false;
    quakeTimer = timeBetweenQuakes;
    x = 0.0f;
    world->shiftView(0.0f, 0.0f);
    if (rumble) {
        world->sounds().stopSound(*rumble);
        rumble.reset();
    }
}
