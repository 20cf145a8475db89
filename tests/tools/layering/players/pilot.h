#include "entities/tank.h"
#include "weapons/gun.h"
