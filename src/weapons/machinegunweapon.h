// Slot 1: the machine gun. While fire is held it fires an evenly spaced
// stream whatever the frame rate, with a looping rattle. Rounds are bought
// fifty at a time and at most fifty can be fired in one round.
#pragma once

#include "platform/assetslots.h"
#include "weapons/weapon.h"

class cIniFile;

// The machine gun's tunable values, as read from the settings file's
// "MachineGun" section and its price from the "Price" section; also the
// plain way for a test to set them.
struct MachineGunWeaponSettings {
    float cooldownTime = 0.1f;  // seconds between rounds
    float damage = 2.0f;        // of one round to the tank it strikes
    float speed = 25.0f;        // muzzle speed relative to the tank, world units per second
    int price = 50;             // of one purchase of fifty rounds in the shop

    // Both sections with the defaults for missing entries; a value below 0,
    // and a cooldown or speed of 0, takes its default.
    static MachineGunWeaponSettings read(const cIniFile& file);
};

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

    // Takes the class's settings from the file; the game object calls it
    // once at start-up, before any tank is built.
    static void loadSettings(const cIniFile& file);
    static MachineGunWeaponSettings settings;  // shared by every machine gun

    static constexpr int kRoundsPerPurchase = 50;
    static constexpr int kMostLoaded = 50;
    static constexpr int kFiringSound = kSoundMachineGun;

    unsigned int firingSound = 0;  // sound handle; 0 while the gun is silent

private:
    void fireDueRounds();
    void stopFiringSound();
};
