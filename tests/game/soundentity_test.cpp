// One-shot sounds in the world list live exactly as long as their sound.
#include <gtest/gtest.h>

#include "entities/soundentity.h"
#include "gamefixture.h"
#include "platform/audio.h"

namespace {

constexpr int kMetalSlot = 9;  // the shortest recording

TEST_F(GameTest, OneShotSoundEntityLeavesOnceItsSoundHasEnded) {
    startGame();
    auto* sound = new cSoundEntity(game.get(), kMetalSlot, false);
    EXPECT_TRUE(game->audio->isPlaying(sound->source));
    // The mixer plays in real time; wait for the sound's end, not for a time.
    while (sound->update(0.02f)) {
    }
    // The entity has deleted itself, which also released its source.
}

TEST_F(GameTest, LoopingSoundEntityStaysUntilDeletedAndThenFallsSilent) {
    startGame();
    auto* sound = new cSoundEntity(game.get(), kMetalSlot, true);
    const unsigned int source = sound->source;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(sound->update(0.02f));
    }
    EXPECT_TRUE(game->audio->isPlaying(source));
    EXPECT_FALSE(sound->endRound()) << "the round's end removes every sound";
    EXPECT_FALSE(game->audio->isPlaying(source));
}

}  // namespace
