#include "core/game.h"
#include "menus/menu.h"
