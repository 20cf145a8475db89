#include "messages.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

constexpr int kMessageSize = 256;  // 255 characters and the closing zero
constexpr const char* kDialogTitle = "Tallowmere";

bool debugMessagesShown = true;

bool dialogWanted() {
    const char* suppressed = std::getenv(kNoDialogVariable);
    if (suppressed != nullptr && suppressed[0] != '\0' && std::strcmp(suppressed, "0") != 0) {
        return false;
    }
    // Without an X display there is no desktop to show a dialog on.
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

// The desktop's own dialog tool shows the box. The text goes in as one
// argument with markup off, and no shell is involved, so nothing in the text
// can change what runs. Returns false when the tool could not be started.
bool showDialog(const char* text) {
    char textArgument[kMessageSize + 16];
    std::snprintf(textArgument, sizeof textArgument, "--text=%s", text);
    char titleArgument[64];
    std::snprintf(titleArgument, sizeof titleArgument, "--title=%s", kDialogTitle);
    const char* argv[] = {"zenity",      "--error",    "--no-markup", "--ok-label=OK",
                          titleArgument, textArgument, nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The toolkit's own chatter would bury the game's message on stderr.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed =
        posix_spawnp(&child, "zenity", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

// Formats into the fixed-size buffer, cutting long texts, and writes the text
// to standard error; the dialog follows when asked for and possible.
void report(bool withDialog, const char* format, va_list arguments) {
    char text[kMessageSize] = {};
    std::vsnprintf(text, sizeof text, format, arguments);
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    if (withDialog && dialogWanted()) {
        showDialog(text);
    }
}

}  // namespace

void showError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    report(true, format, arguments);
    va_end(arguments);
}

void debugMessage(const char* format, ...) {
    if (!debugMessagesShown) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    report(false, format, arguments);
    va_end(arguments);
}

void setDebugMessagesShown(bool shown) {
    debugMessagesShown = shown;
}
