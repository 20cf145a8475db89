// The standard gun in slot 0 of every tank: unlimited shells, one every
// cooldown. It can always be selected, so every weapon search ends here.
#pragma once

#include "weapons/weapon.h"

class cIniFile;

class cShellWeapon : public cWeapon {
public:
    cShellWeapon(cWorld* world, cTank* tank);

    // Fires when ready; always answers true.
    bool setTrigger(bool pressed) override;
    void update(float dt) override;
    bool select() override;
    void draw(float x) override;

    static void loadSettings(const cIniFile& settings);
    static float blastSize;
    static float settingCooldownTime;
    static float damage;
};
