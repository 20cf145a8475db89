// One frame's step of a projectile's flight, from where it was to where it is
// now: has it left the field, met the ground or struck a tank? Shells, MIRVs,
// missiles and machine-gun rounds all ask this and each does its own thing
// with the answer.
#pragma once

#include "entities/worldconstants.h"

class cWorld;

// What a step met first. The field's side edges are looked at first, then the
// ground, then the tanks, so a step that crosses both the ground and a tank
// meets the ground.
struct FlightStep {
    enum class Contact { nothing, leftField, ground, tank };

    Contact contact = Contact::nothing;
    // The ground's point of contact; for every other answer the step's end.
    float x = 0.0f;
    float y = 0.0f;
    // The player whose tank was struck; kNoTank unless the contact is a tank.
    int tank = kNoTank;
};

// The step from (fromX, fromY) to (toX, toY) in the world's round. A step that
// ends exactly on a side edge has left the field; nothing limits the height.
// Every tank is in the way, the shooter's own and the wrecks included, and
// only the first in player order is struck.
FlightStep stepFlight(const cWorld& world, float fromX, float fromY, float toX, float toY);
