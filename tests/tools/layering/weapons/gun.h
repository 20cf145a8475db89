#include "entities/tank.h"
