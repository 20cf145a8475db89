#include "platform/screen.h"
#include "players/pilot.h"
