// tallowmere --timedemo: one fixed, heavy battle between eight computer
// players in the real window, from a fixed seed and a fixed frame time, drawn
// as fast as buffer swapping allows. The same frames are drawn in every run;
// only their timing differs, and that is what it prints, with a checksum of
// the game's state over every frame to show that the frames were the same.
// With --scene menu it times the main menu instead, for comparison.
// main builds it after reading the command line; it drives the real game
// object from outside, through the game's public members. A benchmark plays
// the same battle headless, frame by frame, with nothing timed or printed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "modes/commandline.h"
#include "platform/devicescript.h"
#include "platform/screen.h"

class cGameCore;
class cTank;

class cTimedemo {
public:
    explicit cTimedemo(const TimedemoOptions& options,
                       eScreenMode screenMode = eScreenMode::Window);

    // Plays and times the scene; returns the program's exit status: 0 also
    // when Escape or the window's close ended it early, 1 when the game
    // could not start.
    int run();

    // The game object of the run, on this demo's scripted clock and devices;
    // throws as the game object does when it cannot start. One per demo: the
    // script of the fire belongs to the demo.
    std::unique_ptr<cGameCore> openGame();
    // The scene as its first frame finds it: the battle lined up, or the
    // pointer resting off the menu's buttons.
    void setUpScene(cGameCore& game);
    // One frame of the fixed step, with the scripted fire that falls due
    // before it; false once the game is to end. Nothing is timed or folded.
    bool stepFrame(cGameCore& game);

    // Game seconds per frame, whatever the frames really take.
    static constexpr double kStep = 1.0 / 60.0;

private:
    void lineUpBattle(cGameCore& game);
    // The scripted fire that falls due before the coming frame.
    void fireDueShots(cGameCore& game);
    void fireWave(cGameCore& game, int wave, float at);
    void fireMachineGuns(cGameCore& game, float until);
    void fireNuke(cGameCore& game, cTank& tank, float at);
    void fireMirv(cGameCore& game, cTank& tank, float at);
    void fireMissile(cGameCore& game, cTank& tank);
    // Frames in order; false once the run is to end early.
    bool playFrames(cGameCore& game);
    void foldFrameState(const cGameCore& game);
    void foldTerrain(const cGameCore& game);
    void foldValue(const void* bytes, std::size_t count);
    void printFigures(const cGameCore& game) const;

    TimedemoOptions options;
    eScreenMode screenMode = eScreenMode::Window;
    cDeviceScript script;
    std::vector<double> frameSeconds;                // wall-clock time of each frame drawn
    std::uint64_t checksum = 0xcbf29ce484222325ull;  // FNV-1a over the state
    int roundOfWaves = 0;                            // the round the wave count is for
    int wavesFired = 0;
    float streamEnd = 0.0f;     // the machine guns fire until this round time
    float nextRoundDue = 0.0f;  // round time of the streams' next rounds
    int streamRoundsFired = 0;  // since the wave began, for the sweep of the guns
};
