// Slot 3: the missile launcher. Missiles are bought five at a time and at
// most five of those owned can be launched in one round; the owner steers
// each in flight with the gun controls.
#pragma once

#include "platform/assetslots.h"
#include "weapons/weapon.h"

class cIniFile;

// The missile launcher's tunable values, as read from the settings file's
// "Missile" section and its price from the "Price" section; also the plain
// way for a test to set them. The missile's flight has settings of its own.
struct MissileWeaponSettings {
    float blastSize = 0.3f;     // blast radius, world units
    float cooldownTime = 5.0f;  // seconds between missiles
    float damage = 40.0f;       // at the centre of the blast
    int price = 50;             // of one purchase of five missiles in the shop

    // Both sections with the defaults for missing entries; a value below 0
    // takes its default.
    static MissileWeaponSettings read(const cIniFile& file);
};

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

    // Takes the class's settings from the file; the game object calls it
    // once at start-up, before any tank is built.
    static void loadSettings(const cIniFile& file);
    static MissileWeaponSettings settings;  // shared by every launcher

    static constexpr int kMissilesPerPurchase = 5;
    static constexpr int kMostLoaded = 5;
    static constexpr int kLaunchSound = kSoundLaunchMissile;
};
