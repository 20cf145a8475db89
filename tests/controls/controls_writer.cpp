// Writes the controls file for the tests that stop a writer from outside.
//   controls_writer alternate PATH   writes the second and the first test state
//                                    in turn, forever, saying "written" after each
//   controls_writer limited PATH N   writes the second state with files limited
//                                    to N bytes, and says what write answered
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "layoutstates.h"
#include "platform/controlsfile.h"
#include "platform/inputlayouts.h"

namespace {

constexpr int kUsageStatus = 64;
constexpr int kFailedStatus = 2;

void say(const char* text) {
    const std::string line = std::string(text) + "\n";
    // The reader counts lines, so each goes out at once and whole.
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        std::_Exit(kFailedStatus);
    }
}

int alternate(const char* path) {
    cInputLayouts first(nullptr);
    applyFirstState(first);
    cInputLayouts second(nullptr);
    applySecondState(second);
    cControlsFile firstFile(&first, path);
    cControlsFile secondFile(&second, path);
    for (bool useSecond = true;; useSecond = !useSecond) {
        if (!(useSecond ? secondFile : firstFile).write()) {
            say("failed");
            return kFailedStatus;
        }
        say("written");
    }
}

int limited(const char* path, const char* bytes) {
    // Past the limit a write fails with an error instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(std::atol(bytes)),
                       static_cast<rlim_t>(std::atol(bytes))};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        say("no limit");
        return kFailedStatus;
    }
    cInputLayouts layouts(nullptr);
    applySecondState(layouts);
    cControlsFile file(&layouts, path);
    say(file.write() ? "true" : "false");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "alternate") == 0) {
        return alternate(argv[2]);
    }
    if (argc == 4 && std::strcmp(argv[1], "limited") == 0) {
        return limited(argv[2], argv[3]);
    }
    return kUsageStatus;
}
