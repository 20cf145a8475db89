// The bytes of a replay file, read at any place in them: from a file that
// stays open while its replay is checked and played, so that no replay needs
// to be held in memory whole, or from bytes in memory (a replay just encoded,
// a fuzzer's input). The replay reader and the frames a playback reads share
// one source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class cReplaySource {
public:
    // The bytes themselves.
    explicit cReplaySource(std::string bytes);
    // The file at path when it is a plain file of at most largest bytes;
    // otherwise isOpen() is false.
    cReplaySource(const std::string& path, std::uint64_t largest);
    ~cReplaySource();
    cReplaySource(const cReplaySource&) = delete;
    cReplaySource& operator=(const cReplaySource&) = delete;

    bool isOpen() const { return open; }
    // The size the file had when it was opened, or the bytes' length.
    std::uint64_t size() const { return length; }
    // Reads up to count bytes from offset on; how many were read (0 at the
    // end, and after a failed read of the file).
    std::size_t readAt(std::uint64_t offset, char* into, std::size_t count) const;

private:
    std::string bytes;
    int fd = -1;
    bool open = false;
    std::uint64_t length = 0;
};
