// Writes a file named by the player whole or not at all: the text goes into a
// fresh file beside it, which takes the name only once it is written and on
// the disk. The controls file and the simulation's report are written so.
#pragma once

#include <string>

// False, with whatever was there before left as it was, when the text could
// not be written in full. An empty path or a folder names no file; a file the
// player has made read-only is left alone; through a link, the file it names
// is replaced and the link stays, and a link that names nothing is never
// replaced (false); a replaced file keeps its permissions, a new
// one gets those of any new file. The folder must exist already. Temporary
// files of an earlier writer that was stopped part way (the target's name and
// ".tmp-" and six letters, untouched for over a minute) are removed beside it.
// What is no file to replace is written straight into, in full: a device or
// a FIFO (/dev/null, /dev/stdout on a terminal or a pipe), or the very file
// the standard output already writes to (/dev/stdout sent to a file), which
// gets the text after what was printed. A FIFO with no reader at that moment
// is not written. The path is only ever used as a file name.
bool writeWholeFile(const std::string& path, const std::string& text);

// Whether writeWholeFile could write the path now, without writing it: its
// folder takes a new file and a file there is not read-only, or the device,
// FIFO or standard output is open for writing. A FIFO is not opened, so this
// never waits for its reader.
bool canWriteWholeFile(const std::string& path);
