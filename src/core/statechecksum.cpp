#include "core/statechecksum.h"

#include <cstring>

#include "battlefield/terrain.h"
#include "core/gamecore.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "players/player.h"

namespace {

// FNV-1a over the values' bytes: values only, never an address.
class cStateHash {
public:
    // Value must have no padding, whose indeterminate bytes would enter the hash. 0.0f and -0.0f
    // compare equal but hash differently.
    template <class Value>
    void fold(const Value& value) {
        unsigned char bytes[sizeof(Value)];
        std::memcpy(bytes, &value, sizeof bytes);
        for (const unsigned char byte : bytes) {
            hash = (hash ^ byte) * kPrime;
        }
    }
    std::uint64_t value() const { return hash; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
};

void foldTank(cStateHash& hash, const cTank& tank) {
    for (const float value : {tank.x, tank.y, tank.health, tank.gunAngle, tank.gunPower}) {
        hash.fold(value);
    }
    hash.fold(tank.destroyed);
}

void foldTerrain(cStateHash& hash, const cTerrain& terrain) {
    for (const auto& slice : terrain.slices) {
        // The count marks where a slice begins: without it, moving a slice's last segment to the
        // front of the next would leave the sum unchanged.
        hash.fold(slice.size());
        for (const TerrainSegment& segment : slice) {
            for (const float value :
                 {segment.topLeft, segment.topRight, segment.bottomLeft, segment.bottomRight}) {
                hash.fold(value);
            }
        }
    }
}

}  // namespace

std::uint64_t gameStateChecksum(const cGameCore& game) {
    cStateHash hash;
    hash.fold(game.mode);
    hash.fold(game.round);
    hash.fold(game.now);
    hash.fold(game.tanksAlive);
    hash.fold(game.modeTimer);
    hash.fold(game.roundSeed);
    hash.fold(entitiesBesideSounds(game.entities));
    for (int i = 0; i < game.playerCount; ++i) {
        const cPlayer& player = *game.players[i];
        hash.fold(player.score);
        hash.fold(player.money);
        hash.fold(player.killCount);
        foldTank(hash, player.tank);
    }
    if (game.terrain != nullptr) {
        foldTerrain(hash, *game.terrain);
    }
    return hash.value();
}
