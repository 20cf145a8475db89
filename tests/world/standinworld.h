// A stand-in round of plain values built through the world's interface: a
// hand-built landscape, its own world list and a stepped clock, silent sounds
// and no window. The world's tests put projectiles and tanks into it.
#pragma once

#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "entities/entity.h"
#include "entities/world.h"
#include "platform/assetslots.h"
#include "platform/audio.h"
#include "platform/inifile.h"

inline constexpr float kStandInFrameTime = 0.05f;

inline cTerrain narrowSliceTerrain() {
    TerrainSettings settings;
    settings.slices = 400;
    settings.width = 10.0f;
    return cTerrain(settings);
}

// What the world was asked for when something went off.
struct Explosion {
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    float damage = 0.0f;
    int hitPlayer = 0;
    int sound = 0;
    bool whiteout = false;
    cPlayer* owner = nullptr;
};

// Flat bedrock at height 0 over the field in slices a twentieth of a unit
// wide, so that a small crater shows; every setting at its default and the
// round in play. Explosions are noted and then go off as the world's own.
class cStandInWorld : public cWorld {
public:
    cStandInWorld() { layBedrock(*terrain, 0.0f); }
    ~cStandInWorld() override {
        for (cEntity* entity : entities) {
            entity->endRound();
        }
    }

    cTerrain* currentTerrain() const override { return terrain.get(); }
    void append(cEntity* entity) override { entities.push_back(entity); }
    cPlayer* playerAt(int index) const override {
        return index >= 0 && index < static_cast<int>(players.size()) ? players[index] : nullptr;
    }
    int playersInGame() const override { return static_cast<int>(players.size()); }
    void tankDestroyed() override {}
    float currentTime() const override { return clock; }
    bool isGettingReady() const override { return false; }
    bool isRoundInPlay() const override { return true; }
    bool isShopOpen() const override { return false; }
    cAudio& sounds() override { return audio; }
    unsigned int textureId(int) const override { return 0; }
    void shiftView(float, float) override {}
    const cIniFile& settingsFile() const override { return settings; }
    void explode(float x, float y, float radius, float damage, int hitPlayer, int sound,
                 bool whiteout, cPlayer* owner) override {
        explosions.push_back({x, y, radius, damage, hitPlayer, sound, whiteout, owner});
        cWorld::explode(x, y, radius, damage, hitPlayer, sound, whiteout, owner);
    }

    // The clock moves on, then every entity in list order, as in a round.
    void step() {
        clock += kStandInFrameTime;
        for (auto entity = entities.begin(); entity != entities.end();) {
            entity =
                (*entity)->update(kStandInFrameTime) ? std::next(entity) : entities.erase(entity);
        }
    }

    template <typename tEntity>
    int countOf() const {
        int count = 0;
        for (const cEntity* entity : entities) {
            count += dynamic_cast<const tEntity*>(entity) != nullptr ? 1 : 0;
        }
        return count;
    }

    cIniFile settings{std::string()};  // no file: every default
    std::unique_ptr<cTerrain> terrain = std::make_unique<cTerrain>(narrowSliceTerrain());
    std::list<cEntity*> entities;
    float clock = 0.0f;
    cAudio audio{kSoundSlotCount, [this] { return static_cast<double>(clock); }};
    std::vector<cPlayer*> players;
    std::vector<Explosion> explosions;
};
