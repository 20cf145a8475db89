// The drawing of one frame of the timed battle, layer by layer, in the real
// window on the real renderer: the sky and the ground, the trails, the smoke
// and the fireballs, the tanks with their status panels, the big text, and
// the whole frame. The battle is stepped untimed to a moment full of all of
// them, then each iteration draws one layer of that frame again and waits
// until the renderer has finished it (glFinish). Figures only: nothing here
// passes or fails on speed. Needs a display.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "battlefield/terrain.h"
#include "core/gamecore.h"
#include "entities/blast.h"
#include "entities/smoke.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "entities/trail.h"
#include "gamefolder.h"
#include "modes/timedemo.h"
#include "platform/textwriter.h"

namespace {

// A few seconds into the battle: the first wave's smoke and fireballs, the
// trails of the second's and eight tanks (the same moment the golden frames
// keep).
constexpr int kBusyFrame = 330;

class cBattleFrame {
public:
    cBattleFrame() : demo(TimedemoOptions{}), game(demo.openGame()) {
        game->screen.setVSync(false);
        demo.setUpScene(*game);
        for (int frame = 0; frame < kBusyFrame; ++frame) {
            demo.stepFrame(*game);
        }
    }
    cBattleFrame(const cBattleFrame&) = delete;
    cBattleFrame& operator=(const cBattleFrame&) = delete;

    // Draws every entity of the world list for which the test holds.
    int drawEntities(const std::function<bool(cEntity*)>& test) {
        int drawn = 0;
        for (cEntity* entity : game->entities) {
            if (test(entity)) {
                entity->draw();
                ++drawn;
            }
        }
        return drawn;
    }

    cTimedemo demo;
    std::unique_ptr<cGameCore> game;
};

template <class Kind>
bool isA(cEntity* entity) {
    return dynamic_cast<Kind*>(entity) != nullptr;
}

bool isSmokeOrBlast(cEntity* entity) {
    return isA<cSmoke>(entity) || isA<cBlast>(entity);
}

// What the frame draws besides the layers above: the projectiles (the sounds
// in the world list draw nothing).
bool isNoLayer(cEntity* entity) {
    return !isA<cTrail>(entity) && !isSmokeOrBlast(entity) && !isA<cTank>(entity) &&
           !isA<cSoundEntity>(entity);
}

// The text of "Get Ready", as the game object prints it, with its shadow.
void drawBigText(cGameCore& game) {
    cTextWriter& writer = *game.writer;
    writer.shadow = true;
    writer.charWidth = 0.6f;
    writer.charHeight = 0.6f;
    writer.advance = 0.5f;
    writer.colour = {1.0f, 1.0f, 1.0f};
    writer.printCentred(0.0f, 0.5f, "Round %d", game.round);
    writer.printCentred(0.0f, -0.5f, "Get Ready");
    writer.shadow = false;
}

void drawEverything(cBattleFrame& battle) {
    battle.game->screen.clearUnderOpaqueLayer();
    battle.game->terrain->draw();
    battle.drawEntities([](cEntity*) { return true; });
    drawBigText(*battle.game);
}

void runLayer(benchmark::State& state, const std::function<int(cBattleFrame&)>& drawLayer) {
    const cGameFolder folder("[Graphics]\nShowFPS = 0\n");
    cBattleFrame battle;
    int drawn = 0;
    for (auto _ : state) {
        drawn = drawLayer(battle);
        glFinish();
    }
    state.counters["drawn"] = drawn;
}

void skyAndGround(benchmark::State& state) {
    runLayer(state, [](cBattleFrame& battle) {
        battle.game->terrain->draw();
        return 1;
    });
}
BENCHMARK(skyAndGround)->Unit(benchmark::kMicrosecond);

void trails(benchmark::State& state) {
    runLayer(state, [](cBattleFrame& battle) { return battle.drawEntities(isA<cTrail>); });
}
BENCHMARK(trails)->Unit(benchmark::kMicrosecond);

void smokeAndBlasts(benchmark::State& state) {
    runLayer(state, [](cBattleFrame& battle) { return battle.drawEntities(isSmokeOrBlast); });
}
BENCHMARK(smokeAndBlasts)->Unit(benchmark::kMicrosecond);

void tanks(benchmark::State& state) {
    runLayer(state, [](cBattleFrame& battle) { return battle.drawEntities(isA<cTank>); });
}
BENCHMARK(tanks)->Unit(benchmark::kMicrosecond);

void projectiles(benchmark::State& state) {
    runLayer(state, [](cBattleFrame& battle) { return battle.drawEntities(isNoLayer); });
}
BENCHMARK(projectiles)->Unit(benchmark::kMicrosecond);

void text(benchmark::State& state) {
    runLayer(state, [](cBattleFrame& battle) {
        drawBigText(*battle.game);
        return 2;
    });
}
BENCHMARK(text)->Unit(benchmark::kMicrosecond);

// Every layer in the order the game draws them, after the depth clear (the
// sky and the ground cover every pixel); not swapped.
void wholeFrame(benchmark::State& state) {
    runLayer(state, [](cBattleFrame& battle) {
        drawEverything(battle);
        return 1;
    });
}
BENCHMARK(wholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
