#include "entities/soundentity.h"

#include "core/gamecore.h"
#include "platform/audio.h"

cSoundEntity::cSoundEntity(cGameCore* game, int slot, bool loop) : cEntity(game), loop(loop) {
    game->audio->startSound(source, slot, loop);
}

cSoundEntity::~cSoundEntity() {
    game->audio->stopSound(source);
}

bool cSoundEntity::update(float) {
    if (loop || game->audio->isPlaying(source)) {
        return true;
    }
    delete this;
    return false;
}
