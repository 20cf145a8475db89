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

cReplayPlayback::cReplayPlayback(const cReplayFile& replay) : replay(replay), frames(replay) {
    readable = frames.frameCount() > 0 && frames.next(current);
    checksumPending = frames.nextChecksum(pendingChecksum);
}

double cReplayPlayback::frameClock(const cGameCore&, double deviceReading) {
    return finished() ? deviceReading : current.clock;
}

void cReplayPlayback::frameStarted(cGameCore& game) {
    if (finished()) {
        return;
    }
    const int humans = replay.humanCount();
    int human = 0;
    for (int i = 0; i < game.playerCount && human < humans; ++i) {
        if (auto* player = dynamic_cast<cHumanPlayer*>(game.players[i].get())) {
            player->holdFrameControls(current.controls[human]);
            ++human;
        }
    }
}

void cReplayPlayback::frameEnded(cGameCore& game) {
    if (finished() || outOfStep) {
        return;
    }
    ++frame;
    while (checksumPending && pendingChecksum.frame < frame) {
        checksumPending = frames.nextChecksum(pendingChecksum);
    }
    if (checksumPending && pendingChecksum.frame == frame) {
        if (pendingChecksum.value != gameStateChecksum(game)) {
            fallOutOfStep(game);
        }
        checksumPending = frames.nextChecksum(pendingChecksum);
    }
    // The file was whole when it was checked; one that reads otherwise now
    // has changed under the playback, which can then only stop.
    if (!finished() && !frames.next(current)) {
        readable = false;
        fallOutOfStep(game);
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
    return finished() ? 0.0 : std::max(0.0, current.clock - game.lastTime);
}

void cReplayPlayback::fallOutOfStep(const cGameCore& game) {
    if (outOfStep) {
        return;
    }
    outOfStep = true;
    stepFrame = frame;
    stepRound = game.round;
}
