// A file beside its header, included by its bare name.
#include "screen.h"
