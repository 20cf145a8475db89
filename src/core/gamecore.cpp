#include "core/gamecore.h"

#include <array>

#include "battlefield/quake.h"
#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/entity.h"
#include "entities/trail.h"
#include "menus/controllermenu.h"
#include "menus/mainmenu.h"
#include "menus/menu.h"
#include "menus/optionmenu.h"
#include "menus/quitmenu.h"
#include "menus/setcontrolsmenu.h"
#include "platform/audio.h"
#include "platform/controlsfile.h"
#include "platform/failures.h"
#include "platform/inputlayouts.h"
#include "platform/textwriter.h"

namespace {

constexpr const char* kSettingsPath = "conf/options.ini";
constexpr const char* kControlsPath = "conf/controls.ini";
constexpr float kGetReadyTime = 2.0f;  // seconds of "Get Ready" before a round is played
constexpr int kTextureSlots = 12;
constexpr int kFontSlot = 3;
constexpr int kSoundSlots = 10;

// Pictures by texture slot; the font slot is filled by the text writer.
constexpr std::array<const char*, kTextureSlots> kPicturePaths = {
    "data/blast.tga",   "data/trail.tga",       "data/exhaust.tga", nullptr,
    "data/damage.tga",  "data/smoke.tga",       "data/menuback.tga", "data/weaponicons.tga",
    "data/arrow.tga",   "data/logo.tga",        "data/addbutton.tga", "data/removebutton.tga",
};

constexpr std::array<const char*, kSoundSlots> kRecordingPaths = {
    "data/fireshell.wav", "data/shelldeath.wav",    "data/quake.wav",        "data/jumpjets.wav",
    "data/missile.wav",   "data/launchmissile.wav", "data/missiledeath.wav", "data/nuke.wav",
    "data/machinegun.wav", "data/metal.wav",
};

// The window settings are read in this order before the window opens.
cScreen openScreen(const cIniFile& settings) {
    const bool fullscreen = settings.getInt("Graphics", "Fullscreen", 0) != 0;
    const int height = settings.getInt("Graphics", "ScreenHeight", 480);
    const int width = settings.getInt("Graphics", "ScreenWidth", 640);
    return cScreen(width, height, fullscreen);
}

}  // namespace

cGameCore::cGameCore() : settings(kSettingsPath), screen(openScreen(settings)) {
    loadPictures();
    writer = std::make_unique<cTextWriter>(&screen, kFontSlot);
    audio = std::make_unique<cAudio>(kSoundSlots);
    loadRecordings();
    fpsFramesLeft = kFpsFrames;
    fpsTimeSum = 0.0f;
    fps = 0.0f;
    showFps = settings.getInt("Graphics", "ShowFPS", 0) != 0;
    loadClassSettings();
    humanPresent = false;
    mode = GameMode::MainMenu;
    menu = std::make_unique<cMainMenu>(this);
    screen.pointerVisible = true;
    inputLayouts = std::make_unique<cInputLayouts>(&screen);
    controlsFile = std::make_unique<cControlsFile>(inputLayouts.get(), kControlsPath);
    // A missing or broken controls file leaves the default layouts.
    controlsFile->read();
    // Loading took its time; the first frame must not see it.
    screen.resetClock();
    lastTime = 0.0;
}

cGameCore::~cGameCore() {
    if (isRoundMode(mode)) {
        endRound();
    }
    // The players and their tanks go here once they are part of the game.
    entities.clear();
    // Screens write into the layouts they edit as they close, so they go first.
    menu.reset();
    inputLayouts.reset();
    controlsFile.reset();
    writer.reset();
    audio.reset();
}

// Each class with shared tuning values reads them once; the weapons, missiles,
// blasts and MIRVs join this list in their place as they become part of the game.
void cGameCore::loadClassSettings() {
    cQuake::loadSettings(settings);
    cTrail::loadSettings(settings);
}

bool cGameCore::isRoundMode(int state) {
    return state == GameMode::RoundStart || state == GameMode::RoundPlay ||
           state == GameMode::RoundEnd;
}

void cGameCore::loadPictures() {
    screen.allocateTextures(kTextureSlots);
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        if (kPicturePaths[slot] != nullptr) {
            loadTextureOrFail(kPicturePaths[slot], slot);
        }
    }
}

void cGameCore::loadTextureOrFail(const char* path, int slot) {
    if (!screen.loadTexture(path, slot)) {
        throw eGame{};
    }
}

void cGameCore::loadRecordings() {
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        audio->loadSound(slot, kRecordingPaths[slot]);
    }
}

bool cGameCore::runFrame() {
    const double t = screen.readClock();
    const double dt = t - lastTime;
    lastTime = t;
    now = static_cast<float>(t);
    screen.clear();

    switch (mode) {
        case GameMode::MainMenu:
        case GameMode::Options:
        case GameMode::Controllers:
        case GameMode::SetControls:
        case GameMode::QuitMenu:
        case GameMode::PlayerSelect:
        case GameMode::Score:
        case GameMode::Shop:
        case GameMode::Winner:
            updateMenu(dt);
            break;
        case GameMode::RoundStart:
            updateRound(dt);
            drawGetReady();
            modeTimer -= static_cast<float>(dt);
            if (modeTimer < 0.0f) {
                mode = GameMode::RoundPlay;
            }
            break;
        case GameMode::RoundPlay:
            updateRound(dt);
            break;
        case GameMode::RoundEnd:
            updateRound(dt);
            modeTimer -= static_cast<float>(dt);
            if (modeTimer < 0.0f) {
                endRound();
                // The score screen joins here with the scoring of rounds.
                mode = GameMode::Score;
                screen.pointerVisible = true;
            }
            break;
        case GameMode::Exit:
            return false;
        default:
            break;
    }

    if (showFps) {
        updateFps(dt);
        drawFps();
    }
    screen.endFrame();
    return true;
}

// Recomputed every 21st frame from the 20 frame times before it; the frame
// that recomputes adds nothing.
void cGameCore::updateFps(double dt) {
    if (fpsFramesLeft != 0) {
        --fpsFramesLeft;
        fpsTimeSum += static_cast<float>(dt);
        return;
    }
    fps = kFpsFrames / fpsTimeSum;
    fpsFramesLeft = kFpsFrames;
    fpsTimeSum = 0.0f;
}

void cGameCore::drawFps() {
    writer->charWidth = 0.3f;
    writer->charHeight = 0.3f;
    writer->advance = 0.25f;
    writer->colour = {0.5f, 1.0f, 0.2f};
    writer->print(-10.0f, -7.3f, "%.1f FPS", fps);
}

void cGameCore::drawGetReady() {
    writer->shadow = true;
    writer->charWidth = 0.6f;
    writer->charHeight = 0.6f;
    writer->advance = 0.5f;
    writer->colour = {1.0f, 1.0f, 1.0f};
    writer->printCentred(0.0f, 0.5f, "Round %d", round);
    writer->printCentred(0.0f, -0.5f, "Get Ready");
    writer->shadow = false;
}

void cGameCore::updateRound(double dt) {
    const float d = static_cast<float>(dt);
    terrain->update(d);
    walkEntitiesUpdating(d);
    terrain->draw();
    for (cEntity* entity : entities) {
        entity->draw();
    }
}

// Entities appended during the walk (a shell just fired, the blast of a shell)
// lie behind the walking position and are updated in this same walk. One that
// answers false has already deleted itself and is only unlinked.
void cGameCore::walkEntitiesUpdating(float dt) {
    for (auto entity = entities.begin(); entity != entities.end();) {
        entity = (*entity)->update(dt) ? std::next(entity) : entities.erase(entity);
    }
}

void cGameCore::startRound() {
    terrain = std::make_unique<cTerrain>(settings, lastTime);
    // The players' own round start, the tanks' shuffle and their placing on the
    // new ground come here with the players.
    for (cEntity* entity : entities) {
        entity->newRound();
    }
    entities.push_back(new cQuake(this));
    // Building the landscape took its time; the round's first frame must not see it.
    screen.resetClock();
    lastTime = 0.0;
}

void cGameCore::endRound() {
    // The players are scored here once they are part of the game.
    for (auto entity = entities.begin(); entity != entities.end();) {
        entity = (*entity)->endRound() ? std::next(entity) : entities.erase(entity);
    }
    terrain.reset();
}

void cGameCore::updateMenu(double dt) {
    if (menu == nullptr) {
        // A mode whose screen is not part of the game yet stays blank.
        return;
    }
    const int next = menu->update(dt);
    menu->draw();
    if (next == GameMode::kStayInMode) {
        return;
    }
    mode = next;
    menu.reset();
    if (next == GameMode::PlayerSelect) {
        round = 0;
    }
    if (next == GameMode::RoundStart) {
        enterRoundStart();
        return;
    }
    menu = menuForMode(next);
}

void cGameCore::enterRoundStart() {
    round += 1;
    screen.pointerVisible = false;
    modeTimer = kGetReadyTime;
    startRound();
}

std::unique_ptr<cMenu> cGameCore::menuForMode(int newMode) {
    switch (newMode) {
        case GameMode::MainMenu:
            return std::make_unique<cMainMenu>(this);
        case GameMode::Options:
            return std::make_unique<cOptionMenu>(this);
        case GameMode::Controllers:
            return std::make_unique<cControllerMenu>(this);
        case GameMode::SetControls:
            return std::make_unique<cSetControlsMenu>(this, layoutToEdit);
        case GameMode::QuitMenu:
            return std::make_unique<cQuitMenu>(this);
        default:
            // Exit needs no screen: the next frame ends the program. The other
            // screens join as the player selection, rounds and controls arrive.
            return nullptr;
    }
}
