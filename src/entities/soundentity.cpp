#include "entities/soundentity.h"

#include "entities/world.h"
#include "platform/audio.h"

cSoundEntity::cSoundEntity(cWorld* world, int slot, bool loop) : cEntity(world), loop(loop) {
    world->sounds().startSound(source, slot, loop);
}

cSoundEntity::~cSoundEntity() {
    world->sounds().stopSound(source);
}

bool cSoundEntity::update(float) {
    if (loop || world->sounds().isPlaying(source)) {
        return true;
    }
    delete this;
    return false;
}
