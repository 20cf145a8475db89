// The ballistic projectile: the shell weapon's shell, the nuke (a shell with
// the nuke flag) and each fragment of a MIRV. It flies on an exact parabola
// from its launch time, lays a trail, and explodes on the first ground or
// tank it meets; it tells its owner where it came down.
#pragma once

#include "entities/entity.h"
#include "platform/assetslots.h"

class cPlayer;
class cTrail;

class cShell : public cEntity {
public:
    // Appends its trail to the world list; the creator appends the shell after it.
    cShell(cWorld* world, cPlayer* owner, float x, float y, float vx, float vy, float launchTime,
           float blastSize, float damage, bool isNuke);

    // A white triangle, never turned.
    void draw() override;
    // Moves to its point on the parabola at the world's clock and looks for the
    // field's sides, the ground and the tanks on the way there; false once it
    // has come down (it has then deleted itself).
    bool update(float dt) override;

    static constexpr int kShellSound = kSoundShellDeath;
    static constexpr int kNukeSound = kSoundNuke;

    cPlayer* owner = nullptr;
    float startX = 0.0f;
    float startY = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float launchTime = 0.0f;
    float blastSize = 0.0f;
    float damage = 0.0f;
    cTrail* trail = nullptr;  // belongs to the world list and outlives the shell
    bool isNuke = false;

private:
    void explodeAt(float atX, float atY, int hitPlayer);
    void finish(float atX, float atY, int hitPlayer);
};
