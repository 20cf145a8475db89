// Slot 2: bought MIRVs, one at a time; every one owned can be fired in any round.
#pragma once

#include "platform/assetslots.h"
#include "weapons/weapon.h"

class cIniFile;

// The MIRV weapon's tunable values, as read from the settings file's "Mirv"
// section and its price from the "Price" section; also the plain way for a
// test to set them. The split into fragments has settings of its own.
struct MirvWeaponSettings {
    float blastSize = 0.3f;     // blast radius of the MIRV and of each fragment
    float cooldownTime = 6.0f;  // seconds between MIRVs
    float damage = 20.0f;       // of the MIRV and of each fragment
    int price = 50;             // of one MIRV in the shop

    // Both sections with the defaults for missing entries; a value below 0
    // takes its default.
    static MirvWeaponSettings read(const cIniFile& file);
};

class cMirvWeapon : public cWeapon {
public:
    cMirvWeapon(cWorld* world, cTank* tank);

    // Fires when ready; answers false once the last MIRV is gone.
    bool setTrigger(bool pressed) override;
    void update(float dt) override;
    // False while no MIRV is owned.
    bool select() override;
    void draw(float x) override;

    // Takes the class's settings from the file; the game object calls it
    // once at start-up, before any tank is built.
    static void loadSettings(const cIniFile& file);
    static MirvWeaponSettings settings;  // shared by every MIRV weapon

    static constexpr int kFireSound = kSoundFireShell;
};
