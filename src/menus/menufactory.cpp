/*
 * Maps a mode number to a newly built screen that the caller owns. Nothing is cached, so
 * selections held in a screen's widgets are gone when its mode is entered again.
 */
#include "menus/menufactory.h"

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "menus/controllermenu.h"
#include "menus/mainmenu.h"
#include "menus/optionmenu.h"
#include "menus/playermenu.h"
#include "menus/quitmenu.h"
#include "menus/scoremenu.h"
#include "menus/setcontrolsmenu.h"
#include "menus/shopmenu.h"
#include "menus/winnermenu.h"

// The result can be null, so the caller has to test it before using the screen.
std::unique_ptr<cMenuScreen> makeMenu(cGameCore* game, int mode) {
    switch (mode) {
        case GameMode::MainMenu:
            return std::make_unique<cMainMenu>(game);
        case GameMode::Options:
            return std::make_unique<cOptionMenu>(game);
        case GameMode::Controllers:
            return std::make_unique<cControllerMenu>(game);
        case GameMode::SetControls:
            // This screen needs a second input: layoutToEdit must be set in the game object before
            // the mode changes, because it is read here, at construction.
            return std::make_unique<cSetControlsMenu>(game, game->layoutToEdit);
        case GameMode::QuitMenu:
            return std::make_unique<cQuitMenu>(game);
        case GameMode::PlayerSelect:
            return std::make_unique<cPlayerMenu>(game);
        case GameMode::Score:
            return std::make_unique<cScoreMenu>(game);
        case GameMode::Shop:
            return std::make_unique<cShopMenu>(game);
        case GameMode::Winner:
            return std::make_unique<cWinnerMenu>(game);
        default:
            // The rounds are drawn by the game object itself, and Exit
            // needs no screen: the next frame ends the program.
            return nullptr;
    }
}
