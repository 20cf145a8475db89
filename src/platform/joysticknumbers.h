// Which pad each joystick number reads. Once a frame the screen tells it
// which of the window system's pad ids have a pad plugged in, and of what
// identity; numbers 0..7 (joysticks 1..8 to the player) are given out in the
// order the pads are first seen and kept for the whole run, so that a pad
// pulled out and plugged in again, on whatever id, gets its number back.
#pragma once

#include <array>
#include <string>

#include "platform/joystickstate.h"

// The window system tells this many pads apart (its joystick ids 0..15),
// more than the game numbers.
inline constexpr int kPadIds = 16;

// The pads plugged in at one moment, by id: each one's identity (what tells
// one kind of pad from another, the window system's GUID; pads with the same
// identity are interchangeable), nullptr for an id with no pad.
using PadsPresent = std::array<const char*, kPadIds>;

class cJoystickNumbers {
public:
    // Forgets every number and identity given out, as a screen opening does.
    void clear();
    // A pad that went away, or was replaced by another kind on its id, lets go
    // of its number, which keeps the pad's identity. Then each pad without a
    // number, in the order of ids, takes the number of a pad of its identity
    // that is away; else the next number never given out; else, with all
    // eight given out, the first whose pad is away. With eight pads in it waits.
    void update(const PadsPresent& pads);
    // How many numbers have been given out since the last clear (0..8).
    int numbered() const { return given; }
    // The pad id the number reads; -1 while its pad is away, and for a number
    // not given out.
    int padOf(int number) const;
    bool isConnected(int number) const { return padOf(number) >= 0; }

private:
    void releaseMissingPads(const PadsPresent& pads);
    bool isPadNumbered(int pad) const;
    void numberPad(int pad, const char* identity);
    int numberFor(const char* identity) const;

    std::array<int, kMaxJoysticks> padIds = noPads();
    std::array<std::string, kMaxJoysticks> identities{};
    int given = 0;

    static std::array<int, kMaxJoysticks> noPads();
};
