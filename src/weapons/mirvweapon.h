// Slot 2: bought MIRVs, one at a time; every one owned can be fired in any round.
#pragma once

#include "platform/assetslots.h"
#include "weapons/weapon.h"

class cIniFile;

class cMirvWeapon : public cWeapon {
public:
    cMirvWeapon(cWorld* world, cTank* tank);

    // Fires when ready; answers false once the last MIRV is gone.
    bool setTrigger(bool pressed) override;
    void update(float dt) override;
    // False while no MIRV is owned.
    bool select() override;
    void draw(float x) override;

    static void loadSettings(const cIniFile& settings);
    static float blastSize;
    static float settingCooldownTime;
    static float damage;
    static int settingPrice;

    static constexpr int kFireSound = kSoundFireShell;
};
