// The world's folders may include each other.
#include "battlefield/ground.h"
#include "weapons/gun.h"
