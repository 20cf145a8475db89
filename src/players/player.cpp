#include "players/player.h"

cPlayer::cPlayer(cWorld* world, int index) : tank(world, this, index), index(index) {}

void cPlayer::newRound() {
    kills.fill(nullptr);
    killCount = 0;
}

void cPlayer::recordKill(cPlayer* victim) {
    // A tank is destroyed at most once a round, so all players together
    // never record more kills in a round than there are players.
    if (killCount < kMaxPlayers) {
        kills[killCount++] = victim;
    }
}

void cPlayer::scoreRound() {
    for (int k = 0; k < killCount; ++k) {
        const cPlayer* victim = kills[k];
        if (victim == this) {
            score -= kSelfKillPenalty;
            continue;
        }
        score += victim->leader ? kLeaderKillPoints : kKillPoints;
        money += kKillMoney;
    }
    if (!tank.destroyed) {
        score += kSurvivalPoints;
        money += kSurvivalMoney;
    }
    money += kRoundMoney;
}
