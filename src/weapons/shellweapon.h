// The standard gun in slot 0 of every tank: unlimited shells, one every
// cooldown. It can always be selected, so every weapon search ends here.
#pragma once

#include "weapons/weapon.h"

class cIniFile;

// The shell weapon's tunable values, as read from the settings file's
// "Shell" section; also the plain way for a test to set them.
struct ShellWeaponSettings {
    float blastSize = 0.3f;     // blast radius, world units
    float cooldownTime = 5.0f;  // seconds between shells
    float damage = 40.0f;       // at the centre of the blast

    // The "Shell" section with the defaults for missing entries; a value
    // below 0 takes its default.
    static ShellWeaponSettings read(const cIniFile& file);
};

class cShellWeapon : public cWeapon {
public:
    cShellWeapon(cWorld* world, cTank* tank);

    // Fires when ready; always answers true.
    bool setTrigger(bool pressed) override;
    void update(float dt) override;
    bool select() override;
    void draw(float x) override;

    // Takes the class's settings from the file; the game object calls it
    // once at start-up, before any tank is built.
    static void loadSettings(const cIniFile& file);
    static ShellWeaponSettings settings;  // shared by every shell weapon
};
