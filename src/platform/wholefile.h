// Writes a file named by the player (a report the simulation leaves behind)
// whole or not at all: the text goes into a fresh file beside it, which takes
// the name only once it is written and on the disk.
#pragma once

#include <string>

// False, with whatever was there before left as it was, when the text could
// not be written in full. The path is only ever used as a file name.
bool writeWholeFile(const std::string& path, const std::string& text);
