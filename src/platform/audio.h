// The game's sound: one buffer per sound slot, filled once at start-up, and the sounds
// playing from them. The game object builds it; sound entities play one-shot effects
// through it, and tanks, missiles, quakes and the machine gun run their looping sounds.
// Built without a device (for the simulation) it plays nothing, but every sound still
// lasts as long as its recording, so the game sees the same sounds come and go.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class cAudio {
public:
    // Opens the default sound device with count empty slots. Shows "ERROR: Could not
    // initialise sound" and throws eSound when there is no device or no buffers.
    explicit cAudio(int count);
    // No device: count silent slots whose sounds are timed on the clock (seconds that
    // never go back). Each recording's length is read from its WAV header.
    cAudio(int count, std::function<double()> clock);
    // Every sound must have been stopped by its owner before this closes the device.
    ~cAudio();

    cAudio(const cAudio&) = delete;
    cAudio& operator=(const cAudio&) = delete;

    // A recording that is missing or unreadable is reported and leaves the slot silent.
    void loadSound(int slot, const std::string& path);

    // Starts a new playback of the slot on its own source, owned by the caller from now
    // on; a silent slot's sound stops at once, a looping one plays until stopSound.
    void startSound(unsigned int& handle, int slot, bool loop);
    // Cuts the sound and releases its source; the handle names nothing afterwards.
    void stopSound(unsigned int handle);
    // The playing time of the slot's recording in seconds; 0 for a silent slot.
    double length(int slot) const;
    // False once a one-shot sound has played to its end (or the handle names nothing).
    bool isPlaying(unsigned int handle) const;

    // The playing time of a RIFF WAVE recording from its "fmt " and "data" chunks:
    // its sample frames over the sample rate. False when the file cannot be read or
    // is no such recording; a data chunk cut short counts as far as it goes.
    static bool readWaveLength(std::istream& file, double& seconds);

private:
    bool holdsSlot(int slot) const;
    void loadLength(int slot, const std::string& path);
    void startTimedSound(unsigned int& handle, int slot, bool loop);
    void stopTimedSound(unsigned int handle);
    bool isTimedSoundPlaying(unsigned int handle) const;

    int bufferCount = 0;
    std::vector<unsigned int> buffers;  // OpenAL buffer names, one per slot
    // Each slot's length; without a device also the clock reading at which
    // each sound ends, by handle - 1; handles that were stopped are given out
    // again.
    bool withDevice = true;
    std::function<double()> clock;
    std::vector<double> lengths;
    std::vector<double> soundEnds;
    std::vector<unsigned int> freeHandles;
};
