// What the round tests share: a player whose controls a test holds by hand
// and who writes down what its shots report, a way to put such players into
// a game as the player selection would, and a screen that starts a round.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "core/gamecore.h"
#include "core/gamemode.h"
#include "menus/menu.h"
#include "players/player.h"

class cScriptedPlayer : public cPlayer {
public:
    cScriptedPlayer(cGameCore* game, int index) : cPlayer(game, index) {}

    bool isControlDown(int control) override { return held.at(control); }
    void shotLanded(float x, float y, int hitPlayer) override {
        landings.push_back({x, y, hitPlayer});
    }
    void shotFired() override { ++shotsFired; }
    void think() override { ++thoughts; }

    struct Landing {
        float x = 0.0f;
        float y = 0.0f;
        int hitPlayer = -1;
    };

    std::array<bool, 11> held{};
    std::vector<Landing> landings;
    int shotsFired = 0;
    int thoughts = 0;
};

// The next player slot gets a scripted player, with its tank in the world list.
inline cScriptedPlayer& addScriptedPlayer(cGameCore& game,
                                          std::array<float, 3> colour = {0.2f, 0.4f, 0.9f}) {
    const int i = game.playerCount;
    auto player = std::make_unique<cScriptedPlayer>(&game, i);
    cScriptedPlayer& added = *player;
    added.name = "Player " + std::to_string(i + 1);
    added.tank.colour = colour;
    game.players[i] = std::move(player);
    game.entities.push_back(&added.tank);
    game.playerCount += 1;
    return added;
}

// Flat bedrock from one side of the field to the other, at this height.
inline void layFlatGround(cGameCore& game, float level) {
    cTerrain ground = unitSliceTerrain();
    layBedrock(ground, level);
    game.terrain = std::make_unique<cTerrain>(std::move(ground));
}

// How many entities of the kind the world list holds.
template <class Kind>
int countOf(const cGameCore& game) {
    int count = 0;
    for (cEntity* entity : game.entities) {
        count += dynamic_cast<Kind*>(entity) != nullptr ? 1 : 0;
    }
    return count;
}

// Stands in for the player selection: its first update starts a round.
class cRoundStarter : public cMenu {
public:
    using cMenu::cMenu;
    int update(double) override { return GameMode::RoundStart; }
    void draw() override {}
};
