// Base of the five weapons every tank carries, one object of each class in
// the tank's weapon slots. The tank drives its current weapon through the
// trigger, the frame update and selection; the shop reads the price and adds
// to the ammunition; the status panel draws the weapon's icon.
#pragma once

class cWorld;
class cTank;

class cWeapon {
public:
    cWeapon(cWorld* world, cTank* tank) : world(world), tank(tank) {}
    virtual ~cWeapon() = default;
    cWeapon(const cWeapon&) = delete;
    cWeapon& operator=(const cWeapon&) = delete;

    // The fire control went down (true) or up (false). Returns false when the
    // weapon has nothing left to fire; the tank then falls back to its shell weapon.
    virtual bool setTrigger(bool pressed) = 0;
    // Once a frame, on the tank's current weapon only: the cooldown runs.
    virtual void update(float dt) = 0;
    // The weapon becomes current. Returns false when it cannot be used now;
    // one that accepts restarts its full cooldown.
    virtual bool select() = 0;
    // The icon (and any count) in the owner's status panel, from its left edge x.
    virtual void draw(float x) = 0;
    virtual void newRound() {}
    // Called on the current weapon just before the tank switches away from it.
    virtual void deselect() {}

    // Icon cell n of the weapon-icon picture as a 0.3 square from (x, 6.7).
    void drawWeaponIcon(float x, int n) const;
    bool ready() const { return cooldown <= 0.0f; }

    // Icon cells of the weapon-icon picture.
    static constexpr int kShellIcon = 0;
    static constexpr int kNukeIcon = 1;
    static constexpr int kMachineGunIcon = 2;
    static constexpr int kMirvIcon = 4;
    static constexpr int kMissileIcon = 10;

    cWorld* world = nullptr;
    cTank* tank = nullptr;  // the carrier; its player owns all the weapon fires
    float cooldownTime = 0.0f;
    int ammo = 0;    // rounds owned, kept from round to round
    int loaded = 0;  // rounds usable this round (missiles and machine gun)
    float cooldown = 0.0f;
    int price = 0;  // of one purchase in the shop

protected:
    // Where a projectile leaves the gun and how fast: from the gun tip along
    // the gun at this speed, plus the tank's own motion.
    struct Launch {
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
    };
    Launch launchFromGun(float speed) const;
    // Counts the cooldown down; it may end a little below 0.
    void coolDown(float dt);
    // Launches a shell from the gun tip with the tank's launch velocity, with
    // its trail and the firing sound.
    void fireShell(float blastSize, float damage, bool isNuke);
};
