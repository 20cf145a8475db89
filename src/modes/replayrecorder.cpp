#include "modes/replayrecorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "core/statechecksum.h"
#include "modes/commandline.h"
#include "platform/wallclock.h"
#include "players/humanplayer.h"

namespace {

// An hour of frames at 60 a second: the buffers grow in the frame only in
// longer games.
constexpr std::size_t kReservedFrames = 60 * 60 * 60;

// From the first round's start to the winner screen's end.
bool isGameOn(int mode) {
    return mode == GameMode::RoundStart || mode == GameMode::RoundPlay ||
           mode == GameMode::RoundEnd || mode == GameMode::Score || mode == GameMode::Shop ||
           mode == GameMode::Winner;
}

cHumanPlayer* humanAt(const cGameCore& game, int index) {
    return dynamic_cast<cHumanPlayer*>(game.players[index].get());
}

}  // namespace

cReplayRecorder::cReplayRecorder(tSink sink, tTooLong tooLong)
    : sink(std::move(sink)), tooLong(std::move(tooLong)) {}

// A window's clock reads to the nanosecond; a game recorded from it runs on
// the reading's whole 2^-20 seconds (about a microsecond), which leaves the
// low bytes of every recorded reading empty and the replay little over half
// the size.
// A simulated game's stepped clock is kept exactly, so that its replay is the
// very game the simulation played.
double cReplayRecorder::frameClock(const cGameCore& game, double deviceReading) {
    if (recording && replay.clocks.size() >= mostFrames) {
        dropTooLong();
    }
    frameOpen = recording;
    if (!recording) {
        return deviceReading;
    }
    constexpr double kTicksPerSecond = 1048576.0;
    const double reading =
        step > 0.0 ? deviceReading : std::floor(deviceReading * kTicksPerSecond) / kTicksPerSecond;
    replay.clocks.push_back(reading);
    elapsed += reading - game.lastTime;
    return reading;
}

void cReplayRecorder::frameStarted(cGameCore& game) {
    if (!frameOpen) {
        return;
    }
    for (int i = 0; i < game.playerCount; ++i) {
        if (cHumanPlayer* human = humanAt(game, i)) {
            const std::uint16_t held = human->readDevices();
            human->holdFrameControls(held);
            replay.controls.push_back(held);
        }
    }
}

void cReplayRecorder::frameEnded(cGameCore& game) {
    if (!frameOpen) {
        return;
    }
    frameOpen = false;
    const auto frame = static_cast<std::uint32_t>(replay.clocks.size());
    const auto wholeSeconds = static_cast<long long>(std::floor(elapsed));
    const std::uint32_t lastChecked = replay.checksums.empty() ? 0 : replay.checksums.back().frame;
    if (wholeSeconds > secondsChecked || frame - lastChecked >= cReplayFile::kMostFramesUnchecked) {
        secondsChecked = std::max(secondsChecked, wholeSeconds);
        replay.checksums.push_back({frame, gameStateChecksum(game)});
    }
    if (!isGameOn(game.mode)) {
        finish(game);
    }
}

std::uint32_t cReplayRecorder::roundSeed(const cGameCore& game, std::uint32_t drawn) {
    if (!recording && game.round == 1) {
        begin(game);
    }
    if (recording) {
        replay.roundSeeds.push_back(drawn);
    }
    return drawn;
}

// The game as "Start!" left it: its settings, its line-up and its rounds.
void cReplayRecorder::begin(const cGameCore& game) {
    replay = cReplayFile{};
    replay.programVersion = cCommandLine::programVersion();
    replay.settingsText = game.settings.text();
    for (int i = 0; i < game.playerCount; ++i) {
        const cPlayer& player = *game.players[i];
        replay.players.push_back({player.controller(), player.name, player.tank.colour});
    }
    replay.roundCount = game.roundCount;
    replay.gameNumber = gameNumber;
    replay.gameSeed = game.gameSeed;
    replay.step = step;
    replay.roundLimit = roundLimit;
    replay.clocks.reserve(kReservedFrames);
    replay.controls.reserve(kReservedFrames * static_cast<std::size_t>(replay.humanCount()));
    recording = true;
    frameOpen = false;
    started = calendarTimeNow();
    elapsed = 0.0;
    secondsChecked = 0;
}

// The game goes on; what was recorded of it could never be played back.
void cReplayRecorder::dropTooLong() {
    recording = false;
    frameOpen = false;
    replay = cReplayFile{};
    if (tooLong) {
        tooLong();
    }
}

void cReplayRecorder::finish(const cGameCore& game) {
    if (!recording) {
        return;
    }
    recording = false;
    frameOpen = false;
    // A game left before its first frame is no game to watch.
    if (replay.clocks.empty()) {
        replay = cReplayFile{};
        return;
    }
    const auto frames = static_cast<std::uint32_t>(replay.clocks.size());
    if (replay.checksums.empty() || replay.checksums.back().frame != frames) {
        replay.checksums.push_back({frames, gameStateChecksum(game)});
    }
    sink(replay, started);
    replay = cReplayFile{};
}
