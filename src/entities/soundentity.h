// A one-shot sound in the world list: it starts playing when it is made and
// leaves the list once the game's frames have run as long as its recording,
// or when the round ends, which cuts the sound off.
#pragma once

#include "entities/entity.h"

class cSoundEntity : public cEntity {
public:
    // Starts the sound of the slot at once.
    cSoundEntity(cWorld* world, int slot, bool loop);
    ~cSoundEntity() override;

    void draw() override {}
    // Stays for its recording's length; a looping one stays until it is deleted.
    bool update(float dt) override;

    unsigned int source = 0;
    bool loop = false;
    float timeLeft = 0.0f;  // seconds of the recording still to play
};
