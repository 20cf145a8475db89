// What playing a replay holds in memory, however long the replay is: a
// replay of eight humans is made directly, frame by frame (no game is played,
// so its checksums are made up and the playback stops at the first of them,
// after the reader has checked the whole file), and the program plays it
// headless in a process of its own. Its peak resident size is reported beside
// that of a replay of one second. The long replay has the most frames a
// replay holds, or TALLOWMERE_REPLAY_FRAMES of them (the test suite asks for
// ten minutes' worth, to keep its run short).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gamefolder.h"
#include "modes/commandline.h"
#include "platform/replayfile.h"

extern char** environ;

namespace {

constexpr int kHumans = 8;
constexpr std::uint32_t kSecond = 60;  // frames

// Frames at 60 a second, every control of every human in a changing pattern,
// a checksum every second.
cReplayFile madeReplay(std::uint32_t frames) {
    cReplayFile replay;
    replay.programVersion = cCommandLine::programVersion();
    for (int i = 0; i < kHumans; ++i) {
        replay.players.push_back({i, "Player " + std::to_string(i + 1), {}});
    }
    replay.roundCount = 5;
    replay.roundSeeds = {1};
    replay.clocks.reserve(frames);
    replay.controls.reserve(std::size_t{frames} * kHumans);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        replay.clocks.push_back(static_cast<double>(frame % 600) / kSecond);
        for (int h = 0; h < kHumans; ++h) {
            replay.controls.push_back(
                static_cast<std::uint16_t>(cReplayFile::kPresentBit | ((frame / 7 + h) & 0x7ff)));
        }
        if ((frame + 1) % kSecond == 0 || frame + 1 == frames) {
            replay.checksums.push_back({frame + 1, frame});
        }
    }
    return replay;
}

// Writes the replay in a process of its own. A long replay is built whole in
// memory, and a program started later from this process would report this
// process's peak as its own: the kernel folds the memory it starts in into
// the new program's largest resident size.
bool writtenApart(const std::string& path, std::uint32_t frames) {
    const pid_t writer = fork();
    if (writer == 0) {
        std::ofstream file(path, std::ios::binary);
        file << madeReplay(frames).encode();
        file.close();  // _exit runs no destructor
        _exit(file.good() ? 0 : 1);
    }
    int status = 0;
    return writer > 0 && waitpid(writer, &status, 0) == writer && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The program's largest resident size, in KiB, playing the replay headless.
long peakOfPlaying(const std::string& path) {
    const char* argv[] = {TALLOWMERE_PROGRAM, "--replay", path.c_str(), "--headless", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, TALLOWMERE_PROGRAM, &actions, nullptr,
                                   const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return 0;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

std::uint32_t longFrames() {
    const char* asked = std::getenv("TALLOWMERE_REPLAY_FRAMES");
    const long long frames = asked != nullptr ? std::atoll(asked) : cReplayFile::kMostFrames;
    return static_cast<std::uint32_t>(
        std::clamp<long long>(frames, kSecond, cReplayFile::kMostFrames));
}

void playedReplayPeak(benchmark::State& state) {
    const cGameFolder folder("");
    const std::uint32_t frames = state.range(0) == 0 ? kSecond : longFrames();
    const std::string path = (folder.path / "made.tmr").string();
    if (!writtenApart(path, frames)) {
        state.SkipWithError("the replay could not be written");
        return;
    }
    long peak = 0;
    for (auto _ : state) {
        peak = peakOfPlaying(path);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    state.counters["peak_KiB"] = static_cast<double>(peak);
}
BENCHMARK(playedReplayPeak)
    ->ArgName("long")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
