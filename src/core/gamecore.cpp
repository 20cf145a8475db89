#include "core/gamecore.h"

#include <array>

#include "core/gamemode.h"
#include "entities/entity.h"
#include "menus/mainmenu.h"
#include "menus/menu.h"
#include "menus/optionmenu.h"
#include "menus/quitmenu.h"
#include "platform/audio.h"
#include "platform/failures.h"
#include "platform/textwriter.h"

namespace {

constexpr const char* kSettingsPath = "conf/options.ini";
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
    // The classes with shared tuning values read them here, once the battlefield,
    // weapons and effects that own them are part of the game.
    humanPresent = false;
    mode = GameMode::MainMenu;
    menu = std::make_unique<cMainMenu>(this);
    screen.pointerVisible = true;
    // Loading took its time; the first frame must not see it.
    screen.resetClock();
    lastTime = 0.0;
}

cGameCore::~cGameCore() {
    // Screens write into what they edit as they close, so they go first.
    menu.reset();
    writer.reset();
    audio.reset();
    entities.clear();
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
        case GameMode::Exit:
            return false;
        default:
            // The round states draw the battlefield once rounds are played.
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
    menu = menuForMode(next);
}

std::unique_ptr<cMenu> cGameCore::menuForMode(int newMode) {
    switch (newMode) {
        case GameMode::MainMenu:
            return std::make_unique<cMainMenu>(this);
        case GameMode::Options:
            return std::make_unique<cOptionMenu>(this);
        case GameMode::QuitMenu:
            return std::make_unique<cQuitMenu>(this);
        default:
            // Exit needs no screen: the next frame ends the program. The other
            // screens join as the player selection, rounds and controls arrive.
            return nullptr;
    }
}
