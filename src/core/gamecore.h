// The whole game as one object: it owns the settings, the window, text, sound,
// the world list and the menu on screen, and runs the state machine one frame
// at a time. The menus reach the services through it; the round's entities,
// weapons and players reach the round through the world it implements.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "battlefield/random.h"
#include "core/menuscreen.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/inifile.h"
#include "platform/screen.h"

class cAudio;
class cControlsFile;
class cFrameFeed;
class cEntity;
class cInputLayouts;
class cPlayer;
class cTerrain;
class cTextWriter;

class cGameCore : public cWorld {
public:
    static constexpr int kFpsFrames = 20;

    // Opens the window and loads every picture and recording; shows a message
    // and throws one of the failure types when the game cannot run. Headless,
    // the same game runs with no window, no pictures and no sound device, and
    // nothing is drawn; the installed device script is its clock. Every
    // screen of a menu mode, the first main menu included, comes from menuFactory.
    explicit cGameCore(tMenuFactory menuFactory, eScreenMode screenMode = eScreenMode::Window);
    // The same game on the settings of this text instead of the settings file.
    cGameCore(tMenuFactory menuFactory, eScreenMode screenMode, const std::string& settingsText);
    // The same game on settings read already.
    cGameCore(tMenuFactory menuFactory, eScreenMode screenMode, cIniFile readSettings);
    ~cGameCore();
    cGameCore(const cGameCore&) = delete;
    cGameCore& operator=(const cGameCore&) = delete;

    // One frame. Returns false when the program is to end.
    bool runFrame();
    void updateMenu(double dt);
    // One frame of a round: the ground settles, every entity moves, then all is drawn.
    void updateRound(double dt);
    // A new game: its rounds draw their seeds, one after another, from a
    // generator seeded with this alone, so that the game's seed decides every
    // round whatever the rounds before took. Until a game is seeded, the
    // rounds draw from seed 0.
    void seedGame(std::uint32_t seed);
    // A new landscape from the round's seed (the next of the game's), the
    // entities' round hooks and a new quake.
    void startRound();
    // Drops everything of the round but what outlives it, and the landscape.
    void endRound();
    // Loads a picture into a slot of the texture table; throws eGame on failure.
    void loadTextureOrFail(const char* path, int slot);
    // A destroyed tank counts itself out; when at most one is left in play the
    // round runs on for its last 5 seconds.
    void tankDestroyed() override;
    // The next player: a computer player for controller -1, else a human one
    // on that controller. Its tank joins the world list.
    void addPlayer(int controller, const std::string& name, const std::array<float, 3>& colour);
    // Deletes every player with its tank; the game is over.
    void removePlayers();
    // Whether some human player's controller is plugged in now, so that
    // someone can press Fire on the screens between rounds. humanPresent
    // only says that a human joined the game.
    bool humanAtControls() const;
    // Round start, round play and round ending: a round and its landscape exist.
    static bool isRoundMode(int state);
    // The next round begins with "Get Ready" over a new landscape; the menu
    // on screen, if any, is gone.
    void enterRoundStart();

    // The round as its entities, weapons and players see it.
    cTerrain* currentTerrain() const override { return terrain.get(); }
    void append(cEntity* entity) override { entities.push_back(entity); }
    cPlayer* playerAt(int index) const override;
    int playersInGame() const override { return playerCount; }
    float currentTime() const override { return now; }
    bool isGettingReady() const override;
    bool isRoundInPlay() const override;
    bool isShopOpen() const override;
    cAudio& sounds() override { return *audio; }
    unsigned int textureId(int slot) const override { return screen.textureIds.at(slot); }
    void shiftView(float dx, float dy) override { screen.setViewOffset(dx, dy); }
    const cIniFile& settingsFile() const override { return settings; }

    cIniFile settings;
    cScreen screen;
    std::unique_ptr<cTerrain> terrain;  // the landscape of the current round; null outside one
    std::unique_ptr<cTextWriter> writer;
    std::unique_ptr<cAudio> audio;
    std::unique_ptr<cInputLayouts> inputLayouts;
    std::unique_ptr<cControlsFile> controlsFile;  // fills inputLayouts from its file
    int playerCount = 0;                          // the players fill the first entries of players
    int tanksAlive = 0;                           // tanks not yet destroyed this round
    std::array<std::unique_ptr<cPlayer>, kMaxPlayers> players;
    std::list<cEntity*> entities;  // the world list; each entry owns itself, tanks excepted
    bool showFps = false;
    double lastTime = 0.0;
    float now = 0.0f;
    int fpsFramesLeft = kFpsFrames;
    float fpsTimeSum = 0.0f;
    float fps = 0.0f;
    int mode = 0;
    int round = 0;
    int roundCount = 0;
    bool humanPresent = false;
    float modeTimer = 0.0f;
    std::uint32_t gameSeed = 0;         // what seeded the game's round seeds
    cRandom roundSeeds{0};              // draws each round's seed in turn
    std::uint32_t roundSeed = 0;        // what the current round's random choices were drawn from
    std::unique_ptr<cMenuScreen> menu;  // null while no screen is built for the mode
    int layoutToEdit = 0;
    // The recorder or the player of a replay, borrowed; null for neither.
    cFrameFeed* feed = nullptr;

private:
    bool drawsFrames() const { return !screen.isHeadless(); }
    std::unique_ptr<cAudio> makeAudio() const;
    void loadPictures();
    void loadRecordings();
    void addGamepadMappings();
    bool firstLayerCoversView() const;
    void updateFps(double dt);
    void drawFps();
    void loadClassSettings();
    void drawGetReady();
    void walkEntitiesUpdating(float dt);
    void enterRoundPlay();
    void startRoundEnd();
    void placeTanks(cRandom& random);
    void deletePlayers();
    std::unique_ptr<cMenuScreen> menuForMode(int newMode);

    tMenuFactory makeMenu;
};
