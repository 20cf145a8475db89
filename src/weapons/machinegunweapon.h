// Slot 1: the machine gun. While fire is held it fires an evenly spaced
// stream whatever the frame rate, with a looping rattle. Rounds are bought
// fifty at a time and at most fifty can be fired in one round.
#pragma once

#include "platform/assetslots.h"
#include "weapons/weapon.h"

class cIniFile;

class cMachineGunWeapon : public cWeapon {
public:
    cMachineGunWeapon(cWorld* world, cTank* tank);
    // Silences the rattle if it still plays.
    ~cMachineGunWeapon() override;

    // A press starts the rattle, a release stops it; the shots come from
    // update. Answers false once nothing is loaded.
    bool setTrigger(bool pressed) override;
    // Fires every round that fell due in this frame while the trigger is held.
    void update(float dt) override;
    // False while nothing is loaded this round.
    bool select() override;
    // The icon and a bar one unit long for fifty loaded rounds.
    void draw(float x) override;
    // Loads up to fifty of the rounds owned.
    void newRound() override;
    // Silences the rattle.
    void deselect() override;

    static void loadSettings(const cIniFile& settings);
    static float settingCooldownTime;
    static float damage;
    static float speed;
    static int settingPrice;

    static constexpr int kRoundsPerPurchase = 50;
    static constexpr int kMostLoaded = 50;
    static constexpr int kFiringSound = kSoundMachineGun;

    unsigned int firingSound = 0;  // sound handle; 0 while the gun is silent

private:
    void fireDueRounds();
    void stopFiringSound();
};
