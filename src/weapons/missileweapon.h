// Slot 3: the missile launcher. Missiles are bought five at a time and at
// most five of those owned can be launched in one round; the owner steers
// each in flight with the gun controls.
#pragma once

#include "platform/assetslots.h"
#include "weapons/weapon.h"

class cIniFile;

class cMissileWeapon : public cWeapon {
public:
    cMissileWeapon(cWorld* world, cTank* tank);

    // Launches when ready; answers false once nothing is loaded.
    bool setTrigger(bool pressed) override;
    void update(float dt) override;
    // False while nothing is loaded this round.
    bool select() override;
    // The icon and one small bar per loaded missile.
    void draw(float x) override;
    // Loads up to five of the missiles owned.
    void newRound() override;

    static void loadSettings(const cIniFile& settings);
    static float blastSize;
    static float settingCooldownTime;
    static float damage;
    static int settingPrice;

    static constexpr int kMissilesPerPurchase = 5;
    static constexpr int kMostLoaded = 5;
    static constexpr int kLaunchSound = kSoundLaunchMissile;
};
