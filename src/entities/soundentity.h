// A one-shot sound in the world list: it starts playing when it is made and
// leaves the list once the game's frames have run as long as its recording,
// or when the round ends, which cuts the sound off.
#pragma once

#include <cstddef>
#include <list>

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

// The entities of a world list that are not sounds. How long a sound stays
// depends on the recording that was loaded for it, which differs from one
// machine's data to another's; what counts the world for a checksum must
// leave the sounds out.
std::size_t entitiesBesideSounds(const std::list<cEntity*>& entities);
