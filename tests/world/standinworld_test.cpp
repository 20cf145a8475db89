// A shell flies through the world's interface alone: a stand-in round of a
// hand-built landscape, its own world list and a stepped clock, silent sounds
// and no window. What the shell does there is what it does in a game.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "platform/inifile.h"
#include "entities/blast.h"
#include "entities/shell.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/assetslots.h"
#include "platform/audio.h"
#include "players/player.h"

namespace {

constexpr float kFrameTime = 0.05f;
constexpr int kMostFrames = 100;  // the shell is down long before
constexpr float kBlastSize = 0.3f;
constexpr float kDamage = 40.0f;

cTerrain narrowSliceTerrain() {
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
        clock += kFrameTime;
        for (auto entity = entities.begin(); entity != entities.end();) {
            entity = (*entity)->update(kFrameTime) ? std::next(entity) : entities.erase(entity);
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

// Holds no control and keeps every landing it is told of.
class cListeningPlayer : public cPlayer {
public:
    using cPlayer::cPlayer;
    bool isControlDown(int) override { return false; }
    void shotLanded(float x, float y, int hitPlayer) override {
        landings.push_back({x, y, hitPlayer});
    }

    struct Landing {
        float x = 0.0f;
        float y = 0.0f;
        int hitPlayer = 0;
    };
    std::vector<Landing> landings;
};

class StandInWorldTest : public ::testing::Test {
protected:
    // Both players take part; the target stands at targetX, the shooter far off at x = 8.
    void seatPlayers(float targetX) {
        world.players = {&target, &shooter};
        for (cPlayer* player : world.players) {
            player->newRound();
            player->tank.newRound();
        }
        target.tank.placeAt(targetX);
        shooter.tank.placeAt(8.0f);
    }

    // From (-5, 2) at (3, 2) per second: down on flat ground at x = -5 + 3 t
    // for 2 + 2 t - 5 t^2 = 0, t = 0.2 + sqrt(0.44).
    void fireShell() {
        auto* shell = new cShell(&world, &shooter, -5.0f, 2.0f, 3.0f, 2.0f, world.clock, kBlastSize,
                                 kDamage, false);
        world.append(shell);
        for (int frame = 0; frame < kMostFrames && world.countOf<cShell>() > 0; ++frame) {
            world.step();
        }
        ASSERT_EQ(world.countOf<cShell>(), 0) << "the shell came down";
    }

    static float landingX() { return -5.0f + 3.0f * (0.2f + std::sqrt(0.44f)); }

    cStandInWorld world;
    cListeningPlayer target{&world, 0};
    cListeningPlayer shooter{&world, 1};
};

TEST_F(StandInWorldTest, AShellOnOpenGroundBlowsACraterWhereItLandsAndTellsItsOwner) {
    seatPlayers(5.0f);
    fireShell();

    ASSERT_EQ(world.explosions.size(), 1u);
    const Explosion& blast = world.explosions.front();
    EXPECT_NEAR(blast.x, landingX(), 0.1f);
    EXPECT_NEAR(blast.y, 0.0f, 1e-4f) << "on the ground, not at the end of the frame's step";
    EXPECT_EQ(blast.radius, kBlastSize);
    EXPECT_EQ(blast.damage, kDamage);
    EXPECT_EQ(blast.hitPlayer, kNoTank);
    EXPECT_EQ(blast.sound, cShell::kShellSound);
    EXPECT_FALSE(blast.whiteout);
    EXPECT_EQ(blast.owner, &shooter);

    ASSERT_EQ(shooter.landings.size(), 1u);
    EXPECT_EQ(shooter.landings.front().x, blast.x);
    EXPECT_EQ(shooter.landings.front().y, blast.y);
    EXPECT_EQ(shooter.landings.front().hitPlayer, kNoTank);
    EXPECT_TRUE(target.landings.empty());

    EXPECT_LT(world.terrain->surfaceBelow(blast.x, 1.0f), -0.2f) << "a crater at the landing";
    EXPECT_EQ(world.countOf<cBlast>(), 1);
    EXPECT_EQ(target.tank.health, cTank::kFullHealth) << "both tanks stand out of reach";
    EXPECT_EQ(shooter.tank.health, cTank::kFullHealth);
}

// At x = -2.45 the shell comes down through the tank before it reaches the
// ground: the tank takes the whole damage and its player's index is reported.
TEST_F(StandInWorldTest, AShellThatMeetsATankOnItsWayDownStrikesThatTank) {
    seatPlayers(-2.45f);
    fireShell();

    ASSERT_EQ(world.explosions.size(), 1u);
    const Explosion& blast = world.explosions.front();
    EXPECT_EQ(blast.hitPlayer, 0);
    EXPECT_GT(blast.y, 0.0f) << "above the ground, on the tank";
    EXPECT_LT(blast.x, landingX());
    EXPECT_FLOAT_EQ(target.tank.health, cTank::kFullHealth - kDamage);
    EXPECT_EQ(shooter.tank.health, cTank::kFullHealth);
    ASSERT_EQ(shooter.landings.size(), 1u);
    EXPECT_EQ(shooter.landings.front().hitPlayer, 0);
}

}  // namespace
