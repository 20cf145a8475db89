// Keeps the frames to a highest rate: after each frame is shown, the screen
// asks how long to wait before the next one begins, so that a display whose
// swaps return at once (one that ignores vsync, or vsync turned off) costs
// no more than the rate needs. A swap that waits for the display itself
// leaves nothing to wait. Works on any clock that never goes back.
#pragma once

class cFramePacer {
public:
    // Frames a second at most; 0 (or less) for no limit.
    void setMaxFps(int framesPerSecond);
    int maxFps() const { return limit; }
    // A frame has just been shown: its swap began at swapStart and returned
    // at now (seconds). Returns the seconds to wait before the next frame
    // begins, 0 for none. Frames are kept on a steady beat of 1/maxFps; one
    // that comes later than a whole beat after its due time starts the beat
    // afresh, so that a slow frame is never made up for by a burst of fast
    // ones. A swap that itself took half a beat or more was held by the
    // display: the display keeps the time then, and the beat starts afresh
    // from it, so that a display a little faster than its reported rate is
    // never made to miss a refresh.
    double waitAfterFrame(double swapStart, double now);

private:
    int limit = 0;
    double period = 0.0;
    double due = 0.0;  // when the coming frame is due to be shown
    bool onBeat = false;
};
