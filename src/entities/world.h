// The round as the things in it see it: the landscape, the world list, the
// players' tanks, the clock and the stage the game is at, the sounds and the
// pictures. Entities, weapons and players hold a pointer to this and nothing
// above it; the game object implements it, and a test may build a small
// stand-in round of its own from plain values.
#pragma once

class cAudio;
class cEntity;
class cIniFile;
class cPlayer;
class cTerrain;

class cWorld {
public:
    cWorld() = default;
    virtual ~cWorld() = default;
    cWorld(const cWorld&) = delete;
    cWorld& operator=(const cWorld&) = delete;

    // The landscape of the round under way; null outside a round.
    virtual cTerrain* currentTerrain() const = 0;
    // Hands the entity to the world list, which updates it from this frame on.
    virtual void append(cEntity* entity) = 0;
    // The player in slot index, or null for an empty slot or one out of range.
    virtual cPlayer* playerAt(int index) const = 0;
    // How many players fill the first slots.
    virtual int playersInGame() const = 0;
    // A destroyed tank counts itself out of the round.
    virtual void tankDestroyed() = 0;

    // The game clock in seconds; it starts again at 0 with every round.
    virtual float currentTime() const = 0;
    // "Get Ready" is shown: the tanks fall into place but cannot act yet.
    virtual bool isGettingReady() const = 0;
    // The round is being played, neither counting down nor running out.
    virtual bool isRoundInPlay() const = 0;
    // The shop between two rounds is open.
    virtual bool isShopOpen() const = 0;

    virtual cAudio& sounds() = 0;
    // The texture name of a picture slot, for drawing.
    virtual unsigned int textureId(int slot) const = 0;
    // Shifts the visible part of the world; (0, 0) puts it back.
    virtual void shiftView(float dx, float dy) = 0;
    // The settings file the game was started with.
    virtual const cIniFile& settingsFile() const = 0;

    // A crater, a fireball and its sound, and damage with a falloff to every
    // tank in reach; kills go to the owner. hitPlayer's tank takes the full damage.
    virtual void explode(float x, float y, float radius, float damage, int hitPlayer, int sound,
                         bool whiteout, cPlayer* owner);
    // The first player, in player order, whose tank the path from (x1, y1) to
    // (x2, y2) crosses, or kNoTank. Every tank is in the way, wrecks included.
    virtual int tankOnPath(float x1, float y1, float x2, float y2) const;

private:
    void damageTanks(float x, float y, float radius, float damage, int hitPlayer, cPlayer* owner);
};
