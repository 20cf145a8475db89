// One participant of a game: a tank, a name, a score, money for the shop and
// the tanks it destroyed this round. The game object makes the players when a
// game starts and asks them to start and score each round; the tank and the
// shop ask which controls are held; weapons and shells report their shots.
#pragma once

#include <array>
#include <string>

#include "entities/tank.h"
#include "entities/worldconstants.h"

class cWorld;

class cPlayer {
public:
    // Builds the tank; the kill list is first emptied by newRound.
    cPlayer(cWorld* world, int index);
    virtual ~cPlayer() = default;
    cPlayer(const cPlayer&) = delete;
    cPlayer& operator=(const cPlayer&) = delete;

    // Whether logical control 0..10 is held this frame.
    virtual bool isControlDown(int control) = 0;
    // The controller in use; -1 for a computer player.
    virtual int controller() const { return -1; }
    // A shell of this player came down at (x, y); hitPlayer is the index of
    // the player whose tank it struck, or -1.
    virtual void shotLanded(float, float, int) {}
    virtual void shotFired() {}
    // Empties the kill list.
    virtual void newRound();
    // Called by the tank before it reads any control, and by the shop.
    virtual void think() {}
    // Whether anyone can work this player's controls now. A computer player
    // always can; a person only while their controller is plugged in.
    virtual bool isControllerPresent() const { return true; }

    // The damage this player's shot dealt destroyed the victim's tank.
    void recordKill(cPlayer* victim);
    // Points and money for this round's kills and for surviving it.
    void scoreRound();

    // What a round is worth.
    static constexpr int kKillPoints = 100;
    static constexpr int kLeaderKillPoints = 200;
    static constexpr int kSelfKillPenalty = 50;
    static constexpr int kKillMoney = 50;
    static constexpr int kSurvivalPoints = 100;
    static constexpr int kSurvivalMoney = 25;
    static constexpr int kRoundMoney = 10;

    static constexpr int kNoShopCursor = -1;

    cTank tank;
    int index = 0;  // in the game object's players, also the tank's playerIndex
    std::array<cPlayer*, kMaxPlayers> kills{};  // this round's victims in order, maybe itself
    int killCount = 0;
    std::string name;
    int score = 0;
    int money = 0;
    bool leader = false;  // alone at the top after the last round: worth double
    // The item this player's shop cursor points at, set by the shop before it
    // asks the player to think; kNoShopCursor before any shop has.
    int shopCursor = kNoShopCursor;
};
