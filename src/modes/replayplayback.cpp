#include "modes/replayplayback.h"

#include <algorithm>

#include "core/gamecore.h"
#include "core/statechecksum.h"
#include "players/humanplayer.h"

void cReplayPlayback::begin(cGameCore& game) {
    for (const ReplayPlayer& player : replay.players) {
        game.addPlayer(player.controller, player.name, player.colour);
    }
    game.roundCount = replay.roundCount;
    game.round = 0;
    // The rounds' seeds come from the replay; the game's own is kept for
    // what shows it.
    game.seedGame(replay.gameSeed);
    game.feed = this;
    game.enterRoundStart();
}

double cReplayPlayback::frameClock(const cGameCore&, double deviceReading) {
    return finished() ? deviceReading : replay.clocks[frame];
}

void cReplayPlayback::frameStarted(cGameCore& game) {
    if (finished()) {
        return;
    }
    const std::size_t humans = static_cast<std::size_t>(replay.humanCount());
    std::size_t human = 0;
    for (int i = 0; i < game.playerCount && human < humans; ++i) {
        if (auto* player = dynamic_cast<cHumanPlayer*>(game.players[i].get())) {
            player->holdFrameControls(replay.controls[frame * humans + human]);
            ++human;
        }
    }
}

void cReplayPlayback::frameEnded(cGameCore& game) {
    if (finished() || outOfStep) {
        return;
    }
    ++frame;
    while (nextChecksum < replay.checksums.size() && replay.checksums[nextChecksum].frame < frame) {
        ++nextChecksum;
    }
    if (nextChecksum < replay.checksums.size() && replay.checksums[nextChecksum].frame == frame) {
        if (replay.checksums[nextChecksum].value != gameStateChecksum(game)) {
            fallOutOfStep(game);
        }
        ++nextChecksum;
    }
}

std::uint32_t cReplayPlayback::roundSeed(const cGameCore& game, std::uint32_t drawn) {
    if (nextSeed < replay.roundSeeds.size()) {
        return replay.roundSeeds[nextSeed++];
    }
    // The game starts a round the recorded one never started.
    fallOutOfStep(game);
    return drawn;
}

double cReplayPlayback::nextFrameTime(const cGameCore& game) const {
    return finished() ? 0.0 : std::max(0.0, replay.clocks[frame] - game.lastTime);
}

void cReplayPlayback::fallOutOfStep(const cGameCore& game) {
    if (outOfStep) {
        return;
    }
    outOfStep = true;
    stepFrame = frame;
    stepRound = game.round;
}
