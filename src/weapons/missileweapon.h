// Slot 3: the missile launcher. Until its rounds can be bought in the shop a
// tank owns none, so the slot is skipped when weapons are changed and a press
// of fire falls back to the shell weapon.
#pragma once

#include "weapons/weapon.h"

class cMissileWeapon : public cWeapon {
public:
    cMissileWeapon(cGameCore* game, cTank* tank) : cWeapon(game, tank) {}

    // Nothing to fire: answers false.
    bool setTrigger(bool pressed) override;
    void update(float dt) override;
    // False while nothing is owned.
    bool select() override;
    void draw(float x) override;
};
