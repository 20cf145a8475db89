// Slot 4: bought nukes, very large shells that white out the screen when
// they explode.
#pragma once

#include "weapons/weapon.h"

class cIniFile;

// The nuke weapon's tunable values, as read from the settings file's "Nuke"
// section and its price from the "Price" section; also the plain way for a
// test to set them.
struct NukeWeaponSettings {
    float blastSize = 3.0f;      // blast radius, world units
    float cooldownTime = 10.0f;  // seconds between nukes
    float damage = 90.0f;        // at the centre of the blast
    int price = 50;              // of one nuke in the shop

    // Both sections with the defaults for missing entries; a value below 0
    // takes its default.
    static NukeWeaponSettings read(const cIniFile& file);
};

class cNukeWeapon : public cWeapon {
public:
    cNukeWeapon(cWorld* world, cTank* tank);

    // Fires when ready; answers false once the last nuke is gone.
    bool setTrigger(bool pressed) override;
    void update(float dt) override;
    // False while no nuke is owned.
    bool select() override;
    void draw(float x) override;

    // Takes the class's settings from the file; the game object calls it
    // once at start-up, before any tank is built.
    static void loadSettings(const cIniFile& file);
    static NukeWeaponSettings settings;  // shared by every nuke weapon
};
