// What the round tests share: a player whose controls a test holds by hand
// and who writes down what its shots report, a way to put such players into
// a game as the player selection would, a screen that starts a round and an
// entity that sees the round end.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "core/gamecore.h"
#include "core/gamemode.h"
#include "entities/entity.h"
#include "menus/menu.h"
#include "players/player.h"

class cScriptedPlayer : public cPlayer {
public:
    cScriptedPlayer(cGameCore* game, int index) : cPlayer(game, index) {}
    ~cScriptedPlayer() override {
        if (deleted != nullptr) {
            *deleted = true;
        }
    }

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
    bool* deleted = nullptr;  // set when the game deletes the player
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

// Sees the round's end from inside the world list: its endRound comes after
// those of every entity before it, and hands the game to the check while the
// game still holds all it had. Then it leaves like any effect.
class cRoundEndWitness : public cEntity {
public:
    cRoundEndWitness(cGameCore* game, std::function<void(cGameCore&)> check)
        : cEntity(game), game(game), check(std::move(check)) {}

    void draw() override {}
    bool update(float) override { return true; }
    bool endRound() override {
        check(*game);
        return cEntity::endRound();
    }

private:
    cGameCore* game;
    std::function<void(cGameCore&)> check;
};
