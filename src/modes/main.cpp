// Reads the command line, then runs the simulation, the timed battle, or the
// game one frame at a time until Escape is held, the window is closed, or the
// game itself asks to end.
#include <cstdio>
#include <ctime>

#include "core/gamecore.h"
#include "menus/menufactory.h"
#include "modes/commandline.h"
#include "modes/replaymode.h"
#include "modes/replayrecorder.h"
#include "modes/simulation.h"
#include "modes/timedemo.h"
#include "platform/filelocations.h"
#include "platform/keycodes.h"
#include "platform/printabletext.h"
#include "platform/replayfolder.h"

namespace {

// Every game played in the window goes to the replays folder; one that
// cannot be written is named once, and play goes on.
void keepReplay(const cReplayFile& replay, std::time_t started) {
    static bool failureShown = false;
    cReplayFolder folder(cFileLocations::ofThisProgram().replaysFolder());
    if (!folder.keep(replay.encode(), started) && !failureShown) {
        failureShown = true;
        std::fprintf(stderr, "tallowmere: cannot write the game's replay into '%s'\n",
                     printableText(cFileLocations::ofThisProgram().replaysFolder()).c_str());
    }
}

// Said once, however many games run too long.
void dropTooLongReplay() {
    static bool shown = false;
    if (!shown) {
        shown = true;
        std::fprintf(stderr,
                     "tallowmere: the game ran past the %u frames a replay holds; "
                     "its replay is not kept\n",
                     cReplayFile::kMostFrames);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const cCommandLine commandLine(argc, argv);
    if (commandLine.endsProgram()) {
        std::fputs(commandLine.output().c_str(), stdout);
        std::fputs(commandLine.errors().c_str(), stderr);
        return commandLine.exitStatus();
    }
    if (commandLine.mode() == eProgramMode::Simulate) {
        return cSimulation(commandLine.simulation()).run();
    }
    if (commandLine.mode() == eProgramMode::Timedemo) {
        return cTimedemo(commandLine.timedemo()).run();
    }
    if (commandLine.mode() == eProgramMode::Replay) {
        return cReplayMode(commandLine.replay()).run();
    }
    try {
        cReplayRecorder recorder(keepReplay, dropTooLongReplay);
        cGameCore game(makeMenu);
        game.feed = &recorder;
        while (!game.screen.isKeyDown(kKeyEscape) && game.screen.isWindowOpen() &&
               game.runFrame()) {
        }
        // A game left with Escape is kept as far as it was played.
        recorder.finish(game);
        game.feed = nullptr;
    } catch (...) {
        // The failing code has already shown its message; a fully built game
        // object has been destroyed on the way out.
        return 1;
    }
    return 0;
}
