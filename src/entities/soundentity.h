// A one-shot sound in the world list: it starts playing when it is made and
// leaves the list in the frame after the sound has ended, or when the round
// ends, which cuts the sound off.
#pragma once

#include "entities/entity.h"

class cSoundEntity : public cEntity {
public:
    // Starts the sound of the slot at once.
    cSoundEntity(cWorld* world, int slot, bool loop);
    ~cSoundEntity() override;

    void draw() override {}
    // Stays while the sound plays; a looping one stays until it is deleted.
    bool update(float dt) override;

    unsigned int source = 0;
    bool loop = false;
};
