// Reads a file the game loads (the settings and controls files, pictures,
// recordings) into memory, but only an ordinary file on the disk and only up
// to a size its kind can honestly have: a link to an endless device, a FIFO
// nobody writes to or a folder in the file's place is refused at once, like a
// missing file, instead of filling memory or stopping the start for ever.
#pragma once

#include <cstddef>
#include <string>

// The whole file in bytes: false, with bytes empty, when the path names no
// regular file (after following links), the file is longer than largest
// bytes, or reading it fails.
bool readRegularFile(const std::string& path, std::size_t largest, std::string& bytes);

// Opens the path for reading when it names a regular file (after following
// links) of at most largest bytes, without ever waiting; the descriptor, with
// the file's size, or -1. The caller closes it.
int openRegularFile(const std::string& path, std::size_t largest, std::size_t& size);
