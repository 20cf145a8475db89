/*
 * By default a round's end deletes the entity, so it must come from new.
 */
#include "entities/entity.h"

bool cEntity::endRound() {
    delete this;
    return false;
}
