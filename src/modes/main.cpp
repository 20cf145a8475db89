// Reads the command line, then runs the simulation, the timed battle, or the
// game one frame at a time until Escape is held, the window is closed, or the
// game itself asks to end.
#include <cstdio>

#include "core/gamecore.h"
#include "menus/menufactory.h"
#include "modes/commandline.h"
#include "modes/simulation.h"
#include "modes/timedemo.h"
#include "platform/keycodes.h"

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
    try {
        cGameCore game(makeMenu);
        while (!game.screen.isKeyDown(kKeyEscape) && game.screen.isWindowOpen() &&
               game.runFrame()) {
        }
    } catch (...) {
        // The failing code has already shown its message; a fully built game
        // object has been destroyed on the way out.
        return 1;
    }
    return 0;
}
