// What may stand where the game expects a plain file: a FIFO that nobody
// writes to, a link to an endless device, a folder. A reader that opened
// them the ordinary way would wait for ever or read without end, so the tests
// that make them also guard their time with a watchdog.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

enum class eNotPlain { Fifo, LinkToEndlessDevice, Folder };

struct NotPlainFile {
    const char* what;
    eNotPlain kind;
};

inline constexpr NotPlainFile kNotPlainFiles[] = {
    {"a FIFO nobody writes to", eNotPlain::Fifo},
    {"a link to /dev/zero", eNotPlain::LinkToEndlessDevice},
    {"a folder", eNotPlain::Folder},
};

// Makes it at path, replacing whatever was there.
inline void makeNotPlainFile(eNotPlain kind, const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    switch (kind) {
        case eNotPlain::Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
            break;
        case eNotPlain::LinkToEndlessDevice:
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case eNotPlain::Folder:
            std::filesystem::create_directory(path);
            break;
    }
}

// Ends the test program (SIGALRM) when its scope lasts longer than this: a
// reader that waits on a FIFO or reads /dev/zero for ever fails the test
// instead of holding the suite.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds = 20) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
