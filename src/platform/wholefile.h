// Writes a file named by the player whole or not at all: the text goes into a
// fresh file beside it, which takes the name only once it is written and on
// the disk. The controls file and the simulation's report are written so.
#pragma once

#include <string>

// False, with whatever was there before left as it was, when the text could
// not be written in full. An empty path names no file; a file the player has
// made read-only is left alone; through a link, the file it names is replaced
// and the link stays; a replaced file keeps its permissions, a new one gets
// those of any new file. The folder must exist already. The path is only ever
// used as a file name.
bool writeWholeFile(const std::string& path, const std::string& text);
