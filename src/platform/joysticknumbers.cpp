/*
 * Keeps a table from joystick number to pad id, where padIds and identities run in parallel and
 * only the first given entries are in use. Each update first marks the entries of absent pads with
 * -1, then seats the pads that have no entry. An identity outlives its pad's stay, which is how a
 * returning pad finds its old number.
 */
#include "platform/joysticknumbers.h"

#include <algorithm>

std::array<int, kMaxJoysticks> cJoystickNumbers::noPads() {
    std::array<int, kMaxJoysticks> pads{};
    pads.fill(-1);
    return pads;
}

void cJoystickNumbers::clear() {
    padIds = noPads();
    for (std::string& identity : identities) {
        identity.clear();
    }
    given = 0;
}

void cJoystickNumbers::update(const PadsPresent& pads) {
    // Releasing comes first: a pad that moved from id 2 to id 5 between two updates then finds its
    // old number free.
    releaseMissingPads(pads);
    for (int pad = 0; pad < kPadIds; ++pad) {
        if (pads[pad] != nullptr && !isPadNumbered(pad)) {
            numberPad(pad, pads[pad]);
        }
    }
}

int cJoystickNumbers::padOf(int number) const {
    return number >= 0 && number < given ? padIds[number] : -1;
}

void cJoystickNumbers::releaseMissingPads(const PadsPresent& pads) {
    for (int number = 0; number < given; ++number) {
        const int pad = padIds[number];
        // Another kind of pad on the same id means the first was replaced.
        if (pad >= 0 && (pads[pad] == nullptr || identities[number] != pads[pad])) {
            padIds[number] = -1;
        }
    }
}

bool cJoystickNumbers::isPadNumbered(int pad) const {
    return std::find(padIds.begin(), padIds.begin() + given, pad) != padIds.begin() + given;
}

void cJoystickNumbers::numberPad(int pad, const char* identity) {
    const int number = numberFor(identity);
    if (number < 0) {
        return;  // eight pads are plugged in already
    }
    // Equality means a fresh number, still below kMaxJoysticks, so both writes below stay inside
    // their arrays.
    if (number == given) {
        ++given;
    }
    padIds[number] = pad;
    identities[number] = identity;
}

int cJoystickNumbers::numberFor(const char* identity) const {
    for (int number = 0; number < given; ++number) {
        if (padIds[number] < 0 && identities[number] == identity) {
            return number;
        }
    }
    if (given < kMaxJoysticks) {
        return given;
    }
    for (int number = 0; number < given; ++number) {
        if (padIds[number] < 0) {
            return number;
        }
    }
    return -1;
}
