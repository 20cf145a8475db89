// The earthquakes of a round: after a quiet spell the whole landscape sinks
// while the view shakes and a rumble loops, again and again until the round
// ends. One quake entity lives in the world list for each round.
#pragma once

#include <optional>

#include "entities/entity.h"

class cIniFile;

// When the earthquakes come, how long they last, how fast they sink the
// ground and how hard they shake the view, as read from the settings file's
// "Quake" section; also the plain way for a test to set them.
struct QuakeSettings {
    float quakeDuration = 5.0f;        // seconds of each quake
    float quakeDropRate = 0.2f;        // units the ground sinks per second of a quake
    float timeTillFirstQuake = 90.0f;  // seconds from the round's start
    float timeBetweenQuakes = 30.0f;   // seconds from one quake's end to the next
    float shakeAmplitude = 0.05f;      // units the view moves at most
    float shakeFrequency = 50.0f;      // radians of the shake per second

    // The section with the default for a missing entry; a value below 0
    // takes the default.
    static QuakeSettings read(const cIniFile& file);
};

class cQuake : public cEntity {
public:
    explicit cQuake(cWorld* world);
    // Stops the rumble and puts the view back if the round ends mid-quake.
    ~cQuake() override;

    void draw() override {}
    // Always stays: the quake is removed with the round.
    bool update(float dt) override;

    // Takes the class's settings from the file; the game object calls it
    // once at start-up.
    static void loadSettings(const cIniFile& file);
    static QuakeSettings settings;  // shared by every round's quake

    bool shaking = false;
    float quakeTimer =
        settings.timeTillFirstQuake;     // until the next quake starts, or the current one ends
    std::optional<unsigned int> rumble;  // the looping sound while a quake is under way

private:
    void startQuake();
    void shake(float dt);
    void stopQuake();
};
