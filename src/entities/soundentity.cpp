#include "entities/soundentity.h"

#include <algorithm>

#include "entities/world.h"
#include "platform/audio.h"

cSoundEntity::cSoundEntity(cWorld* world, int slot, bool loop)
    : cEntity(world), loop(loop), timeLeft(static_cast<float>(world->sounds().length(slot))) {
    world->sounds().startSound(source, slot, loop);
}

cSoundEntity::~cSoundEntity() {
    world->sounds().stopSound(source);
}

// The sound's end is counted on the game's own time, never asked of the
// device: a device that lags or skips must not decide when the world list
// changes.
bool cSoundEntity::update(float dt) {
    timeLeft -= dt;
    if (loop || timeLeft > 0.0f) {
        return true;
    }
    delete this;
    return false;
}

std::size_t entitiesBesideSounds(const std::list<cEntity*>& entities) {
    const auto isSound = [](const cEntity* e) { return dynamic_cast<const cSoundEntity*>(e); };
    return entities.size() -
           static_cast<std::size_t>(std::count_if(entities.begin(), entities.end(), isSound));
}
