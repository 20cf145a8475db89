// The folder the window's games keep their replays in: each new replay gets
// a name from the local date and time of its game's start and a counter that
// keeps two games of one second apart (2026-12-24_21-05-33-1.tmr), and only
// the newest replays are kept. main keeps the replays of the window's games
// through it.
#pragma once

#include <ctime>
#include <string>
#include <utility>

class cReplayFolder {
public:
    static constexpr int kKeptReplays = 50;
    static constexpr const char* kExtension = ".tmr";

    explicit cReplayFolder(std::string folder) : folder(std::move(folder)) {}

    // Writes the replay whole under a new name for the given start (the
    // folder is made first when missing), then removes the oldest replays
    // beyond kKeptReplays. False when the replay could not be written.
    bool keep(const std::string& bytes, std::time_t started);
    // The name a game started then gets when none of that second is there yet.
    static std::string nameFor(std::time_t started, int counter);

private:
    void removeOldest() const;

    std::string folder;
};
