#include "modes/timedemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "battlefield/terrain.h"
#include "core/gamecore.h"
#include "core/gamemode.h"
#include "entities/machinegunround.h"
#include "entities/mirv.h"
#include "entities/missile.h"
#include "entities/shell.h"
#include "entities/soundentity.h"
#include "entities/tank.h"
#include "entities/worldconstants.h"
#include "menus/menufactory.h"
#include "menus/playermenu.h"
#include "platform/angles.h"
#include "platform/assetslots.h"
#include "platform/escapekey.h"
#include "platform/wallclock.h"
#include "players/player.h"
#include "weapons/machinegunweapon.h"
#include "weapons/mirvweapon.h"
#include "weapons/missileweapon.h"
#include "weapons/nukeweapon.h"

namespace {

constexpr int kMostRounds = 50;           // the player selection's largest choice
constexpr std::uint32_t kBattleSeed = 0;  // every run plays the game of this seed
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// The battle's script, in seconds of each round's clock. A wave opens during
// "Get Ready" and another follows every few seconds for as long as the round
// lasts, so trails, smoke and fireballs never thin out.
constexpr float kFirstWave = 0.5f;
constexpr float kWavePeriod = 6.0f;
constexpr float kStreamTime = 3.0f;  // each wave's machine-gun streams last this long
constexpr int kMirvsPerWave = 3;
constexpr int kMissilesPerWave = 4;

// Launches lean towards the middle of the field by these angles from
// straight up, at these speeds.
constexpr float kNukeAngle = 35.0f;
constexpr float kNukeSpeed = 11.0f;
constexpr float kMirvAngle = 25.0f;
constexpr float kMirvSpeed = 13.0f;
constexpr float kMissileHeading = 70.0f;
// The streams sweep from steep to flat and back once in every wave.
constexpr float kStreamSteepest = 20.0f;
constexpr float kStreamFlattest = 70.0f;

// The scripted fire carves, burns and smokes like the real thing but hurts
// no tank, so that all eight stay in the fight for the whole run; the
// computer players' own shells still do their full damage.
constexpr float kScriptedDamage = 0.0f;

constexpr double kSlowestShare = 0.01;  // the slowest 1 % of the frames
constexpr double kMilliseconds = 1000.0;

// Positive angles turn to the left, so a tank right of the middle leans left.
float towardsMiddle(const cTank& tank, float angle) {
    return tank.x > 0.0f ? angle : -angle;
}

// Where a scripted shot leaves the gun and how fast, leaning towards the middle.
struct Launch {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
};

Launch launchTowardsMiddle(const cTank& tank, float angle, float speed) {
    Launch launch;
    tank.gunTip(launch.x, launch.y);
    const float turn = radians(towardsMiddle(tank, angle));
    launch.vx = -std::sin(turn) * speed;
    launch.vy = std::cos(turn) * speed;
    return launch;
}

std::vector<cTank*> liveTanks(cGameCore& game) {
    std::vector<cTank*> tanks;
    for (int i = 0; i < game.playerCount; ++i) {
        if (!game.players[i]->tank.destroyed) {
            tanks.push_back(&game.players[i]->tank);
        }
    }
    return tanks;
}

bool inRound(const cGameCore& game) {
    return game.terrain != nullptr &&
           (game.mode == GameMode::RoundStart || game.mode == GameMode::RoundPlay ||
            game.mode == GameMode::RoundEnd);
}

// The frame time that only the slowest 1 % of the frames reach or pass: the
// nearest rank, so it is always the time of a frame really drawn.
double slowestShareTime(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    const auto rank = static_cast<std::size_t>(
        std::ceil((1.0 - kSlowestShare) * static_cast<double>(seconds.size())));
    return seconds[std::clamp<std::size_t>(rank, 1, seconds.size()) - 1];
}

const char* sceneName(eTimedemoScene scene) {
    return scene == eTimedemoScene::Menu ? "main menu" : "battle";
}

}  // namespace

cTimedemo::cTimedemo(const TimedemoOptions& options, eScreenMode screenMode)
    : options(options), screenMode(screenMode) {}

int cTimedemo::run() {
    std::unique_ptr<cGameCore> game;
    try {
        game = openGame();
    } catch (...) {
        // The failing part has already shown its message.
        return 1;
    }
    // Every frame as soon as it is drawn: the point is to see how fast that is.
    game->screen.setVSync(false);
    game->screen.setMaxFps(0);
    setUpScene(*game);
    const bool completed = playFrames(*game);
    foldTerrain(*game);
    printFigures(*game);
    if (!completed) {
        std::fprintf(stderr, "tallowmere: the timed run ended after %zu of %d frames\n",
                     frameSeconds.size(), options.frames);
    }
    return 0;
}

// The screen keeps the script it finds installed when it is built.
std::unique_ptr<cGameCore> cTimedemo::openGame() {
    cScreen::useScript(&script);
    std::unique_ptr<cGameCore> game;
    try {
        game = std::make_unique<cGameCore>(makeMenu, screenMode);
    } catch (...) {
        cScreen::useScript(nullptr);
        throw;
    }
    cScreen::useScript(nullptr);
    return game;
}

void cTimedemo::setUpScene(cGameCore& game) {
    if (options.scene == eTimedemoScene::Battle) {
        lineUpBattle(game);
    } else {
        // The pointer rests off the buttons, so none lights up.
        script.moveMouse(game.screen.width * 0.5, game.screen.height * 0.25);
    }
}

bool cTimedemo::stepFrame(cGameCore& game) {
    script.advance(kStep);
    if (options.scene == eTimedemoScene::Battle) {
        fireDueShots(game);
    }
    return game.runFrame();
}

// Eight computer players with the names and colours the player selection
// gives its rows, then the round start the selection's "Start!" leads to.
// The game always has the same seed, so its landscapes are the same in
// every run.
void cTimedemo::lineUpBattle(cGameCore& game) {
    const cPlayerMenu selection(&game);
    for (const auto& row : selection.rows) {
        game.addPlayer(kComputerController, row->name, row->colour);
    }
    game.roundCount = kMostRounds;
    game.round = 0;
    game.seedGame(kBattleSeed);
    game.enterRoundStart();
}

bool cTimedemo::playFrames(cGameCore& game) {
    frameSeconds.reserve(static_cast<std::size_t>(options.frames));
    double lapStart = wallClockSeconds();
    for (int frame = 0; frame < options.frames; ++frame) {
        if (escapePressedOnKeyboard() || !game.screen.isWindowOpen()) {
            return false;
        }
        const bool goesOn = stepFrame(game);
        const double lapEnd = wallClockSeconds();
        frameSeconds.push_back(lapEnd - lapStart);
        lapStart = lapEnd;
        foldFrameState(game);
        if (!goesOn) {
            return false;
        }
    }
    return true;
}

// Launched before the frame at the time the frame will read, so a shot
// leaves its gun in the frame it is fired, as a weapon's shot does.
void cTimedemo::fireDueShots(cGameCore& game) {
    if (!inRound(game)) {
        return;
    }
    if (game.round != roundOfWaves) {
        roundOfWaves = game.round;
        wavesFired = 0;
        streamEnd = 0.0f;
    }
    const auto coming = static_cast<float>(script.clock);
    const float waveTime = kFirstWave + kWavePeriod * static_cast<float>(wavesFired);
    if (coming >= waveTime) {
        fireWave(game, wavesFired, coming);
        wavesFired += 1;
        streamEnd = waveTime + kStreamTime;
        nextRoundDue = waveTime;
        streamRoundsFired = 0;
    }
    fireMachineGuns(game, std::min(coming, streamEnd));
}

// Every wave hands its roles on by one tank, so the nuke comes from another
// place each time.
void cTimedemo::fireWave(cGameCore& game, int wave, float at) {
    const std::vector<cTank*> tanks = liveTanks(game);
    const int count = static_cast<int>(tanks.size());
    const auto shooter = [&](int role) -> cTank& { return *tanks[(wave + role) % count]; };
    for (int role = 0; role < count; ++role) {
        if (role == 0) {
            fireNuke(game, shooter(role), at);
        } else if (role <= kMirvsPerWave) {
            fireMirv(game, shooter(role), at);
        } else if (role <= kMirvsPerWave + kMissilesPerWave) {
            fireMissile(game, shooter(role));
        }
    }
}

void cTimedemo::fireNuke(cGameCore& game, cTank& tank, float at) {
    const Launch l = launchTowardsMiddle(tank, kNukeAngle, kNukeSpeed);
    game.entities.push_back(new cShell(&game, tank.player, l.x, l.y, l.vx, l.vy, at,
                                       cNukeWeapon::settings.blastSize, kScriptedDamage, true));
    game.entities.push_back(new cSoundEntity(&game, kSoundFireShell, false));
}

void cTimedemo::fireMirv(cGameCore& game, cTank& tank, float at) {
    const Launch l = launchTowardsMiddle(tank, kMirvAngle, kMirvSpeed);
    game.entities.push_back(new cMirv(&game, tank.player, l.x, l.y, l.vx, l.vy, at,
                                      cMirvWeapon::settings.blastSize, kScriptedDamage));
    game.entities.push_back(new cSoundEntity(&game, cMirvWeapon::kFireSound, false));
}

// The missile's owner steers it in flight with whatever its gun controls do.
void cTimedemo::fireMissile(cGameCore& game, cTank& tank) {
    float x = 0.0f;
    float y = 0.0f;
    tank.gunTip(x, y);
    game.entities.push_back(new cMissile(&game, tank.player, x, y,
                                         towardsMiddle(tank, kMissileHeading),
                                         cMissileWeapon::settings.blastSize, kScriptedDamage));
    game.entities.push_back(new cSoundEntity(&game, cMissileWeapon::kLaunchSound, false));
}

// Every live tank fires a stream at the machine gun's own rate and speed,
// each round leaving at the moment it fell due, as the gun's own do.
void cTimedemo::fireMachineGuns(cGameCore& game, float until) {
    const float cadence = cMachineGunWeapon::settings.cooldownTime;
    const int roundsPerStream = static_cast<int>(kStreamTime / cadence);
    for (; nextRoundDue < until; nextRoundDue += cadence) {
        const float progress =
            static_cast<float>(streamRoundsFired) / static_cast<float>(roundsPerStream);
        const float sweep = 1.0f - std::abs(2.0f * progress - 1.0f);
        const float angle = kStreamSteepest + (kStreamFlattest - kStreamSteepest) * sweep;
        for (cTank* tank : liveTanks(game)) {
            const Launch l = launchTowardsMiddle(*tank, angle, cMachineGunWeapon::settings.speed);
            game.entities.push_back(new cMachineGunRound(&game, tank->player, l.x, l.y, l.vx, l.vy,
                                                         nextRoundDue, kScriptedDamage));
        }
        streamRoundsFired += 1;
    }
}

// What the frame showed, as far as the game decides it. One-shot sounds are
// left out, as they were when the sound device still decided their end, so
// that the checksum stays comparable with earlier runs.
void cTimedemo::foldFrameState(const cGameCore& game) {
    foldValue(&game.mode, sizeof game.mode);
    foldValue(&game.round, sizeof game.round);
    foldValue(&game.now, sizeof game.now);
    const auto entities = static_cast<long>(entitiesBesideSounds(game.entities));
    foldValue(&entities, sizeof entities);
    for (int i = 0; i < game.playerCount; ++i) {
        const cTank& tank = game.players[i]->tank;
        for (const float value : {tank.x, tank.y, tank.health, tank.gunAngle, tank.gunPower}) {
            foldValue(&value, sizeof value);
        }
        foldValue(&tank.destroyed, sizeof tank.destroyed);
    }
    foldValue(&cMenu::backgroundOffset, sizeof cMenu::backgroundOffset);
}

// The landscape as the last frame left it, craters and all.
void cTimedemo::foldTerrain(const cGameCore& game) {
    if (game.terrain == nullptr) {
        return;
    }
    for (const auto& slice : game.terrain->slices) {
        for (const TerrainSegment& segment : slice) {
            for (const float value :
                 {segment.topLeft, segment.topRight, segment.bottomLeft, segment.bottomRight}) {
                foldValue(&value, sizeof value);
            }
        }
    }
}

void cTimedemo::foldValue(const void* bytes, std::size_t count) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        checksum = (checksum ^ byte[i]) * kFnvPrime;
    }
}

void cTimedemo::printFigures(const cGameCore& game) const {
    double seconds = 0.0;
    for (const double frame : frameSeconds) {
        seconds += frame;
    }
    std::printf("timedemo: %s at %d x %d\n", sceneName(options.scene), game.screen.width,
                game.screen.height);
    std::printf("frames: %zu\n", frameSeconds.size());
    std::printf("seconds: %.3f\n", seconds);
    if (!frameSeconds.empty() && seconds > 0.0) {
        const double slowest = slowestShareTime(frameSeconds);
        std::printf("average fps: %.1f\n", static_cast<double>(frameSeconds.size()) / seconds);
        std::printf("slowest 1%% of frames: %.2f ms (%.1f fps)\n", slowest * kMilliseconds,
                    1.0 / slowest);
    }
    std::printf("checksum: %016llx\n", static_cast<unsigned long long>(checksum));
    std::fflush(stdout);
}
