// The line a simulation keeps on a terminal while it plays: the games and
// rounds done, the simulated time and how many times faster than real time
// it goes, redrawn in place a few times a second and erased before anything
// else is printed, so that a long run does not sit in silence. Written only
// when standard error is a terminal: a script or a file sees nothing of it.
#pragma once

class cProgressLine {
public:
    // Shown when standard error is a terminal.
    cProgressLine();
    // Shown or not as asked (for a test).
    explicit cProgressLine(bool shown);

    // Redraws the line when a quarter of a second has passed since it was
    // last drawn, or when it is not on the screen.
    void show(int gamesDone, int games, int roundsDone, double simulatedSeconds);
    // Takes the line off the screen, if it is there.
    void erase();

private:
    static constexpr double kRedrawAfter = 0.25;  // wall seconds

    bool shown = false;
    bool onScreen = false;
    double started = 0.0;
    double lastDrawn = 0.0;
};
