#include "modes/replaymode.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "menus/menufactory.h"
#include "modes/replayplayback.h"
#include "platform/devicescript.h"
#include "platform/filelocations.h"
#include "platform/inifile.h"
#include "platform/keycodes.h"
#include "platform/printabletext.h"
#include "platform/replayfile.h"
#include "platform/wallclock.h"
#include "platform/wholefile.h"

namespace {

constexpr double kFastSpeed = 4.0;
// The most recorded time the window may fall behind the wall clock (a slow
// frame, a moved window) before it stops catching up.
constexpr double kMostLag = 0.25;
constexpr double kPausedWait = 0.1;

// The game plays on the recorder's settings, but what was wrong with them
// was the recorder's to hear about, at the recording.
cIniFile recordedSettings(const cReplayFile& replay) {
    cIniFile settings = cIniFile::fromText(replay.settingsText);
    settings.keepWarningsQuiet();
    return settings;
}

}  // namespace

int cReplayMode::run() {
    cReplayFile replay;
    std::string problem;
    const eReplayFault fault = replay.load(options.path, cCommandLine::programVersion(), problem);
    if (fault != eReplayFault::None) {
        std::fprintf(stderr, "tallowmere: replay '%s': %s\n", printableText(options.path).c_str(),
                     problem.c_str());
        return kUnreadableStatus;
    }
    if (!options.headless) {
        return showInWindow(replay);
    }
    if (!options.jsonPath.empty() && !canWriteWholeFile(options.jsonPath)) {
        reportUnwritable();
        return 1;
    }
    cReplayPlayback playback(replay);
    GameResult result;
    try {
        result = playHeadless(replay, playback);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tallowmere: the replay failed: %s\n", failure.what());
        return 1;
    }
    if (playback.outOfStep) {
        return reportStep(playback);
    }
    std::printf("%s\n", cSimulation::resultLine(result).c_str());
    std::fflush(stdout);
    if (!options.jsonPath.empty() &&
        !writeWholeFile(options.jsonPath, cSimulation::resultsJson({result}))) {
        reportUnwritable();
        return 1;
    }
    return 0;
}

void cReplayMode::reportUnwritable() const {
    std::fprintf(stderr, "tallowmere: cannot write '%s'\n",
                 printableText(options.jsonPath).c_str());
}

int cReplayMode::reportStep(const cReplayPlayback& playback) const {
    std::fprintf(stderr, "Replay out of step at frame %zu (round %d)\n", playback.stepFrame,
                 playback.stepRound);
    return kOutOfStepStatus;
}

GameResult cReplayMode::playHeadless(const cReplayFile& replay, cReplayPlayback& playback) {
    const double wallStart = wallClockSeconds();
    GameResult result;
    result.game = replay.gameNumber;
    result.seed = replay.gameSeed;
    cDeviceScript script;
    cScreen::useScript(&script);
    cGameCore game(makeMenu, eScreenMode::Headless, recordedSettings(replay));
    cScreen::useScript(nullptr);
    playback.begin(game);
    cSimulation::Watch watch;
    watch.kills.assign(game.playerCount, 0);
    double gameSeconds = 0.0;
    bool winnerShown = false;
    while (!playback.finished() && !playback.outOfStep) {
        const double frameTime = playback.nextFrameTime(game);
        script.clock = game.lastTime + frameTime;
        game.runFrame();
        // As in the simulation, the game's figures are those of the moment
        // the winner screen comes up; the rest is played to check it.
        if (!winnerShown) {
            gameSeconds += frameTime;
            ++result.frames;
            cSimulation::watchFrame(game, watch, result, replay.roundLimit);
        }
        if (!winnerShown && game.mode == GameMode::Winner) {
            winnerShown = true;
            cSimulation::collectResults(game, watch.kills, result);
        }
    }
    // A game left before its winner screen ends where it was left.
    if (!winnerShown) {
        cSimulation::collectResults(game, watch.kills, result);
    }
    // A simulated game counts its seconds as its frames times its step, so
    // its line comes out the same.
    result.simulatedSeconds =
        replay.step > 0.0 ? static_cast<double>(result.frames) * replay.step : gameSeconds;
    game.feed = nullptr;
    result.wallSeconds = wallClockSeconds() - wallStart;
    result.peakMemoryKilobytes = cSimulation::peakMemory();
    return result;
}

// At the recorded speed: each frame is shown once the wall clock (four times
// as fast while Right Arrow is held, stopped while paused) has reached it.
// The window is the viewer's, as their own settings file sizes it; only the
// game's settings are the recorder's.
int cReplayMode::showInWindow(const cReplayFile& replay) {
    cReplayPlayback playback(replay);
    try {
        cIniFile settings = recordedSettings(replay);
        settings.takeEntries("Graphics", {"Fullscreen", "ScreenWidth", "ScreenHeight", "ShowFPS"},
                             cIniFile(cFileLocations::ofThisProgram().settingsFile()));
        cGameCore game(makeMenu, eScreenMode::Window, std::move(settings));
        game.screen.setTitle("Tallowmere - Replay " +
                             std::filesystem::path(options.path).filename().string());
        // Frames are paced here; waiting for the display, or the screen's
        // own highest rate, would hold back the fast playing.
        game.screen.setVSync(false);
        game.screen.setMaxFps(0);
        playback.begin(game);
        bool paused = false;
        bool spaceWasDown = false;
        double position = 0.0;  // recorded seconds shown
        double reached = 0.0;   // recorded seconds the wall clock has reached
        double lastWall = game.screen.runningTime();
        while (!game.screen.isKeyDown(kKeyEscape) && game.screen.isWindowOpen() &&
               !playback.finished() && !playback.outOfStep) {
            const double wall = game.screen.runningTime();
            const bool spaceDown = game.screen.isKeyDown(kKeySpace);
            paused = spaceDown && !spaceWasDown ? !paused : paused;
            spaceWasDown = spaceDown;
            const double speed = game.screen.isKeyDown(kKeyRight) ? kFastSpeed : 1.0;
            if (!paused) {
                reached = std::min(reached + (wall - lastWall) * speed, position + kMostLag);
            }
            lastWall = wall;
            const double frameTime = playback.nextFrameTime(game);
            if (paused || position + frameTime > reached) {
                game.screen.waitForInput(paused ? kPausedWait
                                                : (position + frameTime - reached) / speed);
                continue;
            }
            position += frameTime;
            game.runFrame();
            cSimulation::cutShortAtLimit(game, replay.roundLimit);
        }
        game.feed = nullptr;
    } catch (...) {
        // The failing code has already shown its message.
        return 1;
    }
    return playback.outOfStep ? reportStep(playback) : 0;
}
