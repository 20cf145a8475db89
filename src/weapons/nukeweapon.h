// Slot 4: bought nukes, very large shells that white out the screen when
// they explode.
#pragma once

#include "weapons/weapon.h"

class cIniFile;

class cNukeWeapon : public cWeapon {
public:
    cNukeWeapon(cWorld* world, cTank* tank);

    // Fires when ready; answers false once the last nuke is gone.
    bool setTrigger(bool pressed) override;
    void update(float dt) override;
    // False while no nuke is owned.
    bool select() override;
    void draw(float x) override;

    static void loadSettings(const cIniFile& settings);
    static float blastSize;
    static float settingCooldownTime;
    static float damage;
    static int settingPrice;
};
