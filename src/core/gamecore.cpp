#include "core/gamecore.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

#include "battlefield/random.h"
#include "battlefield/terrain.h"
#include "core/framefeed.h"
#include "core/gamemode.h"
#include "entities/blast.h"
#include "entities/entity.h"
#include "entities/mirv.h"
#include "entities/missile.h"
#include "entities/quake.h"
#include "entities/trail.h"
#include "entities/worldconstants.h"
#include "platform/assetslots.h"
#include "platform/audio.h"
#include "platform/controlsfile.h"
#include "platform/failures.h"
#include "platform/filelocations.h"
#include "platform/gamepadmappings.h"
#include "platform/inputlayouts.h"
#include "platform/printabletext.h"
#include "platform/textwriter.h"
#include "players/aiplayer.h"
#include "players/humanplayer.h"
#include "weapons/machinegunweapon.h"
#include "weapons/mirvweapon.h"
#include "weapons/missileweapon.h"
#include "weapons/nukeweapon.h"
#include "weapons/shellweapon.h"

namespace {

constexpr float kGetReadyTime = 2.0f;  // seconds of "Get Ready" before a round is played
constexpr float kRoundEndTime = 5.0f;  // the round runs on this long once it is decided
constexpr int kShuffleSwaps = 20;
// Each slot's file beside its name; the font slot is filled by the text writer.
struct AssetFile {
    int slot;
    const char* name;
};

constexpr auto kPictureFiles = std::to_array<AssetFile>({
    {kTextureBlast, "blast.tga"},
    {kTextureTrail, "trail.tga"},
    {kTextureExhaust, "exhaust.tga"},
    {kTextureFont, nullptr},
    {kTextureDamage, "damage.tga"},
    {kTextureSmoke, "smoke.tga"},
    {kTextureMenuBack, "menuback.tga"},
    {kTextureWeaponIcons, "weaponicons.tga"},
    {kTextureArrow, "arrow.tga"},
    {kTextureLogo, "logo.tga"},
    {kTextureAddButton, "addbutton.tga"},
    {kTextureRemoveButton, "removebutton.tga"},
});

constexpr auto kRecordingFiles = std::to_array<AssetFile>({
    {kSoundFireShell, "fireshell.wav"},
    {kSoundShellDeath, "shelldeath.wav"},
    {kSoundQuake, "quake.wav"},
    {kSoundJumpJets, "jumpjets.wav"},
    {kSoundMissile, "missile.wav"},
    {kSoundLaunchMissile, "launchmissile.wav"},
    {kSoundMissileDeath, "missiledeath.wav"},
    {kSoundNuke, "nuke.wav"},
    {kSoundMachineGun, "machinegun.wav"},
    {kSoundMetal, "metal.wav"},
});

// The files are loaded by position, so every entry must sit at its own slot.
template <size_t count>
constexpr bool isInSlotOrder(const std::array<AssetFile, count>& files) {
    for (size_t i = 0; i < count; ++i) {
        if (files[i].slot != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}

static_assert(kPictureFiles.size() == kTextureSlotCount, "one picture entry per texture slot");
static_assert(isInSlotOrder(kPictureFiles), "the pictures are listed in slot order");
static_assert(kRecordingFiles.size() == kSoundSlotCount, "one recording per sound slot");
static_assert(isInSlotOrder(kRecordingFiles), "the recordings are listed in slot order");

// The window settings are read in this order before the window opens. A side
// of 0 is made from the other by the screen.
cScreen openScreen(const cIniFile& settings, eScreenMode screenMode) {
    const bool fullscreen = settings.getInt("Graphics", "Fullscreen", 0) != 0;
    const int height =
        settings.getIntWithin("Graphics", "ScreenHeight", 480, 0, cScreen::kLargestWindowSide);
    const int width =
        settings.getIntWithin("Graphics", "ScreenWidth", 640, 0, cScreen::kLargestWindowSide);
    return cScreen(width, height, fullscreen, screenMode);
}

// Frames a second a display that reports no refresh rate is drawn at.
constexpr int kUnknownRefreshRate = 60;
constexpr int kHighestMaxFps = 1000;

// The display's own rate: more frames than it shows would only cost.
int defaultMaxFps(const cScreen& screen) {
    const int refresh = screen.refreshRate();
    return refresh > 0 ? refresh : kUnknownRefreshRate;
}

}  // namespace

cGameCore::cGameCore(tMenuFactory menuFactory, eScreenMode screenMode)
    : cGameCore(std::move(menuFactory), screenMode,
                cIniFile(cFileLocations::ofThisProgram().settingsFile())) {}

cGameCore::cGameCore(tMenuFactory menuFactory, eScreenMode screenMode,
                     const std::string& settingsText)
    : cGameCore(std::move(menuFactory), screenMode, cIniFile::fromText(settingsText)) {}

cGameCore::cGameCore(tMenuFactory menuFactory, eScreenMode screenMode, cIniFile readSettings)
    : settings(std::move(readSettings)),
      screen(openScreen(settings, screenMode)),
      makeMenu(std::move(menuFactory)) {
    assert(makeMenu && "the game object needs a menu factory to build its screens");
    screen.setVSync(settings.getInt("Graphics", "VSync", 1) != 0);
    screen.setMaxFps(
        settings.getIntWithin("Graphics", "MaxFps", defaultMaxFps(screen), 0, kHighestMaxFps));
    // Headless, the texture table stays empty: nothing will ever be drawn.
    if (drawsFrames()) {
        loadPictures();
    }
    writer = std::make_unique<cTextWriter>(&screen, kTextureFont);
    audio = makeAudio();
    loadRecordings();
    fpsFramesLeft = kFpsFrames;
    fpsTimeSum = 0.0f;
    fps = 0.0f;
    showFps = settings.getInt("Graphics", "ShowFPS", 0) != 0;
    loadClassSettings();
    humanPresent = false;
    mode = GameMode::MainMenu;
    menu = menuForMode(GameMode::MainMenu);
    screen.pointerVisible = true;
    addGamepadMappings();
    inputLayouts = std::make_unique<cInputLayouts>(&screen);
    controlsFile = std::make_unique<cControlsFile>(inputLayouts.get(),
                                                   cFileLocations::ofThisProgram().controlsFile());
    // A missing or broken controls file leaves the default layouts.
    controlsFile->read();
    // Loading took its time; the first frame must not see it.
    screen.resetClock();
    lastTime = 0.0;
}

// The player's own mappings come after the window system's, the variable's
// last, so that each can mend a pad the one before describes wrongly. A
// headless game has no window system to read pads through.
void cGameCore::addGamepadMappings() {
    if (screen.isHeadless()) {
        return;
    }
    cGamepadMappings mappings;
    mappings.addFile(cFileLocations::ofThisProgram().gamepadMappingsFile());
    mappings.addVariable("SDL_GAMECONTROLLERCONFIG");
    screen.addGamepadMappings(mappings.text());
}

cGameCore::~cGameCore() {
    if (isRoundMode(mode)) {
        endRound();
    }
    deletePlayers();
    // Screens write into the layouts they edit as they close, so they go first.
    menu.reset();
    inputLayouts.reset();
    controlsFile.reset();
    writer.reset();
    audio.reset();
}

// Each class with shared tuning values reads them once, in this order.
void cGameCore::loadClassSettings() {
    cShellWeapon::loadSettings(settings);
    cNukeWeapon::loadSettings(settings);
    cMissile::loadSettings(settings);
    cQuake::loadSettings(settings);
    cMissileWeapon::loadSettings(settings);
    cTrail::loadSettings(settings);
    cBlast::loadSettings(settings);
    cMirv::loadSettings(settings);
    cMirvWeapon::loadSettings(settings);
    cMachineGunWeapon::loadSettings(settings);
}

bool cGameCore::isRoundMode(int state) {
    return state == GameMode::RoundStart || state == GameMode::RoundPlay ||
           state == GameMode::RoundEnd;
}

// Without a device the sounds are timed on the screen's running time, which
// goes on through the clock's resets as a playing sound would.
std::unique_ptr<cAudio> cGameCore::makeAudio() const {
    if (drawsFrames()) {
        return std::make_unique<cAudio>(kSoundSlotCount);
    }
    return std::make_unique<cAudio>(kSoundSlotCount, [this] { return screen.runningTime(); });
}

void cGameCore::loadPictures() {
    screen.allocateTextures(kTextureSlotCount);
    for (const AssetFile& picture : kPictureFiles) {
        if (picture.name != nullptr) {
            const std::string path = cFileLocations::ofThisProgram().dataFile(picture.name);
            loadTextureOrFail(path.c_str(), picture.slot);
        }
    }
}

void cGameCore::loadTextureOrFail(const char* path, int slot) {
    if (!screen.loadTexture(path, slot)) {
        throw eGame{};
    }
}

void cGameCore::loadRecordings() {
    for (const AssetFile& recording : kRecordingFiles) {
        audio->loadSound(recording.slot, cFileLocations::ofThisProgram().dataFile(recording.name));
    }
}

bool cGameCore::runFrame() {
    const double t =
        feed != nullptr ? feed->frameClock(*this, screen.readClock()) : screen.readClock();
    const double dt = t - lastTime;
    lastTime = t;
    now = static_cast<float>(t);
    if (feed != nullptr) {
        feed->frameStarted(*this);
    }
    if (firstLayerCoversView()) {
        screen.clearUnderOpaqueLayer();
    } else {
        screen.clear();
    }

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
            if (drawsFrames()) {
                drawGetReady();
            }
            modeTimer -= static_cast<float>(dt);
            if (modeTimer < 0.0f) {
                enterRoundPlay();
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
                mode = GameMode::Score;
                menu = menuForMode(GameMode::Score);
                screen.pointerVisible = true;
            }
            break;
        case GameMode::Exit:
            return false;
        default:
            break;
    }

    if (feed != nullptr) {
        feed->frameEnded(*this);
    }
    if (showFps && drawsFrames()) {
        updateFps(dt);
        drawFps();
    }
    screen.endFrame();
    return true;
}

// Every menu starts with its background and every round with the ground and
// the sky, each over the whole view.
bool cGameCore::firstLayerCoversView() const {
    if (GameMode::showsMenu(mode)) {
        return menu != nullptr;
    }
    return GameMode::isRound(mode) && terrain != nullptr;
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
    if (!drawsFrames()) {
        return;
    }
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

// Tanks destroyed during "Get Ready" may already have decided the round; then
// nothing else would ever end it.
void cGameCore::enterRoundPlay() {
    mode = GameMode::RoundPlay;
    if (tanksAlive <= 1) {
        startRoundEnd();
    }
}

void cGameCore::startRoundEnd() {
    modeTimer = kRoundEndTime;
    mode = GameMode::RoundEnd;
}

void cGameCore::tankDestroyed() {
    tanksAlive -= 1;
    if (tanksAlive <= 1 && mode == GameMode::RoundPlay) {
        startRoundEnd();
    }
}

void cGameCore::seedGame(std::uint32_t seed) {
    gameSeed = seed;
    roundSeeds = cRandom(seed);
}

void cGameCore::startRound() {
    roundSeed = roundSeeds.next();
    if (feed != nullptr) {
        roundSeed = feed->roundSeed(*this, roundSeed);
    }
    cRandom random(roundSeed);
    terrain = std::make_unique<cTerrain>(settings, random);
    for (int i = 0; i < playerCount; ++i) {
        players[i]->newRound();
    }
    for (cEntity* entity : entities) {
        entity->newRound();
    }
    placeTanks(random);
    entities.push_back(new cQuake(this));
    // Building the landscape took its time; the round's first frame must not see it.
    screen.resetClock();
    lastTime = 0.0;
}

// The live tanks in player order, shuffled with the generator the terrain has
// just drawn its hills from, each at the middle of its own equal strip across
// the field.
void cGameCore::placeTanks(cRandom& random) {
    std::array<int, kMaxPlayers> order{};
    tanksAlive = 0;
    for (int i = 0; i < playerCount; ++i) {
        if (!players[i]->tank.destroyed) {
            order[tanksAlive++] = i;
        }
    }
    if (tanksAlive == 0) {
        return;
    }
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        const int a = random.below(tanksAlive);
        const int b = random.below(tanksAlive);
        if (a != b) {
            std::swap(order[a], order[b]);
        }
    }
    const float strip = 2.0f * kFieldHalfWidth / static_cast<float>(tanksAlive);
    for (int p = 0; p < tanksAlive; ++p) {
        players[order[p]]->tank.placeAt(static_cast<float>(p) * strip + strip / 2.0f -
                                        kFieldHalfWidth);
    }
}

void cGameCore::endRound() {
    for (int i = 0; i < playerCount; ++i) {
        players[i]->scoreRound();
    }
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
    if (drawsFrames()) {
        menu->draw();
    }
    if (next == GameMode::kStayInMode) {
        return;
    }
    mode = next;
    menu.reset();
    if (next == GameMode::RoundStart) {
        enterRoundStart();
        return;
    }
    menu = menuForMode(next);
}

void cGameCore::enterRoundStart() {
    menu.reset();
    mode = GameMode::RoundStart;
    round += 1;
    screen.pointerVisible = false;
    modeTimer = kGetReadyTime;
    startRound();
}

std::unique_ptr<cMenuScreen> cGameCore::menuForMode(int newMode) {
    if (newMode == GameMode::PlayerSelect) {
        // A new game counts its rounds from the first again.
        round = 0;
    }
    return makeMenu(this, newMode);
}

void cGameCore::addPlayer(int controller, const std::string& name,
                          const std::array<float, 3>& colour) {
    const int i = playerCount;
    if (controller == kComputerController) {
        players[i] = std::make_unique<cAIPlayer>(this, i);
    } else {
        players[i] = std::make_unique<cHumanPlayer>(this, i, controller, inputLayouts.get());
        humanPresent = true;
    }
    players[i]->tank.colour = colour;
    // A name from a replay (or later the wire) may be of any length and any
    // bytes; every screen, line and file gets the same short printable one.
    players[i]->name = printableName(name);
    entities.push_back(&players[i]->tank);
    playerCount += 1;
}

void cGameCore::removePlayers() {
    deletePlayers();
}

bool cGameCore::humanAtControls() const {
    return std::any_of(players.begin(), players.end(), [](const std::unique_ptr<cPlayer>& player) {
        return player != nullptr && player->controller() != kComputerController &&
               player->isControllerPresent();
    });
}

// Between rounds the world list holds only the tanks, which go with their players.
void cGameCore::deletePlayers() {
    for (std::unique_ptr<cPlayer>& player : players) {
        player.reset();
    }
    playerCount = 0;
    entities.clear();
    humanPresent = false;
}

cPlayer* cGameCore::playerAt(int index) const {
    if (index < 0 || index >= kMaxPlayers) {
        return nullptr;
    }
    return players[index].get();
}

bool cGameCore::isGettingReady() const {
    return mode == GameMode::RoundStart;
}

bool cGameCore::isRoundInPlay() const {
    return mode == GameMode::RoundPlay;
}

bool cGameCore::isShopOpen() const {
    return mode == GameMode::Shop;
}
