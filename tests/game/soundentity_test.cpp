// One-shot sounds in the world list live exactly as long as their sound.
#include "entities/soundentity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "gamefixture.h"
#include "platform/assetslots.h"
#include "platform/audio.h"
#include "support/boundedwait.h"

namespace {

constexpr int kMetalSlot = kSoundMetal;  // the shortest recording
constexpr float kStep = 0.02f;

double recordingLength(const std::string& name) {
    std::ifstream file(std::string(TALLOWMERE_DATA_DIR) + "/" + name, std::ios::binary);
    double seconds = 0.0;
    EXPECT_TRUE(cAudio::readWaveLength(file, seconds)) << name;
    return seconds;
}

// A sound lasts as long as its recording on the game's frames, whatever the
// sound device does; the test steps the clock with the entity's updates.
TEST_F(GameTest, OneShotSoundEntityLeavesOnceItsSoundHasEnded) {
    startGame();
    const double length = recordingLength("metal.wav");
    ASSERT_GT(length, 0.0);
    auto* sound = new cSoundEntity(game.get(), kMetalSlot, false);
    EXPECT_TRUE(game->audio->isPlaying(sound->source));
    bool stays = true;
    int updates = 0;
    const auto update = [&] {
        script.advance(kStep);
        stays = sound->update(kStep);
        ++updates;
    };
    const int mostUpdates = static_cast<int>(length / kStep) + 2;
    ASSERT_TRUE(stepUntil([&] { return !stays; }, update, mostUpdates, "the sound to end"));
    // The entity has deleted itself, which also released its source.
    EXPECT_NEAR(updates * kStep, length, kStep) << "it leaves in the update after its sound";
}

TEST_F(GameTest, LoopingSoundEntityStaysUntilDeletedAndThenFallsSilent) {
    startGame();
    auto* sound = new cSoundEntity(game.get(), kMetalSlot, true);
    const unsigned int source = sound->source;
    for (int i = 0; i < 5; ++i) {
        script.advance(kStep);
        ASSERT_TRUE(sound->update(kStep));
    }
    EXPECT_TRUE(game->audio->isPlaying(source));
    EXPECT_FALSE(sound->endRound()) << "the round's end removes every sound";
    EXPECT_FALSE(game->audio->isPlaying(source));
}

}  // namespace
