// The earthquakes of a round: after a quiet spell the whole landscape sinks
// while the view shakes and a rumble loops, again and again until the round
// ends. One quake entity lives in the world list for each round.
#pragma once

#include <optional>

#include "entities/entity.h"

class cIniFile;

class cQuake : public cEntity {
public:
    explicit cQuake(cWorld* world);
    // Stops the rumble and puts the view back if the round ends mid-quake.
    ~cQuake() override;

    void draw() override {}
    // Always stays: the quake is removed with the round.
    bool update(float dt) override;

    static void loadSettings(const cIniFile& settings);
    static float quakeDuration;
    static float quakeDropRate;
    static float timeTillFirstQuake;
    static float timeBetweenQuakes;
    static float shakeAmplitude;
    static float shakeFrequency;

    bool shaking = false;
    float quakeTimer = timeTillFirstQuake;  // until the next quake starts, or the current one ends
    std::optional<unsigned int> rumble;     // the looping sound while a quake is under way

private:
    void startQuake();
    void shake(float dt);
    void stopQuake();
};
