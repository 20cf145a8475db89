#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

constexpr mode_t kNewFilePermissions = 0666;  // before the umask, as any new file
constexpr mode_t kPermissionBits = 0777;

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The temporary file is private to its maker; the finished one is not. A
// replaced file keeps its permissions; a new one gets those any new file of
// the player's gets.
bool giveFileModeOf(const std::string& target, int fd) {
    struct stat old {};
    mode_t mode = 0;
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & kPermissionBits;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = kNewFilePermissions & ~mask;
    }
    return fchmod(fd, mode) == 0;
}

// The rename itself is made lasting too; the new file is already whole
// whether or not this succeeds.
void syncFolderOf(const std::string& target) {
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Where the text really goes: through a link to the file it names, so that
// the link stays and its file is replaced beside itself.
std::string resolvedTarget(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
}

// A file the standard output already writes to (as /dev/stdout names it when
// the output goes to a file) is written there, after what was printed, rather
// than replaced under the output's feet.
bool isStandardOutput(const struct stat& named) {
    struct stat output {};
    return fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == named.st_dev &&
           output.st_ino == named.st_ino;
}

bool writeToStandardOutput(const std::string& text) {
    return std::fflush(stdout) == 0 && writeAll(STDOUT_FILENO, text);
}

// A device or a FIFO is no file to replace: the text goes straight into it,
// as a shell's redirection would send it. A FIFO that nobody reads is not
// waited for (the game would stand still until someone came); one that is
// read gets the whole text, however long its reader takes.
bool writeDirectly(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = fcntl(fd, F_SETFL, 0) == 0 && writeAll(fd, text);
    return close(fd) == 0 && written;
}

// mkstemp's six letters and digits after the writer's own suffix.
constexpr const char* kTemporarySuffix = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;

bool isTemporaryNameOf(const std::string& name, const std::string& targetName) {
    const std::string prefix = targetName + kTemporarySuffix;
    if (name.size() != prefix.size() + kTemporaryLetters ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(
        name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
}

// A writer that was killed before it could rename or remove its temporary
// file leaves it beside the target. A running writer holds its own for far
// less than a minute, so one of the writer's names that has not changed for a
// minute belongs to nobody. The age is measured against the fresh temporary
// file's own time, on the same disk's clock.
constexpr time_t kAbandonedAfterSeconds = 60;

void removeAbandonedTemporaries(const std::string& target, int freshFd) {
    struct stat fresh {};
    if (fstat(freshFd, &fresh) != 0) {
        return;
    }
    const std::filesystem::path targetPath(target);
    std::filesystem::path folder = targetPath.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string targetName = targetPath.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& found = entry->path();
        struct stat old {};
        if (isTemporaryNameOf(found.filename().string(), targetName) &&
            lstat(found.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
            fresh.st_mtim.tv_sec - old.st_mtim.tv_sec > kAbandonedAfterSeconds) {
            unlink(found.c_str());
        }
    }
}

// A fresh temporary file beside the target, or -1 when the target may not be
// replaced: the player made it read-only, or its folder takes no new files.
int openTemporaryBeside(const std::string& target, std::string& temporary) {
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) {
        return -1;
    }
    temporary = target + kTemporarySuffix + std::string(kTemporaryLetters, 'X');
    return mkstemp(temporary.data());
}

// The fresh file replaces the target only once it is written, flushed to the
// disk and closed: whatever stops the game on the way, the target is the old
// file or the new one, never a part.
bool replaceFile(const std::string& path, const std::string& text) {
    const std::string target = resolvedTarget(path);
    std::string temporary;
    const int fd = openTemporaryBeside(target, temporary);
    if (fd < 0) {
        return false;
    }
    removeAbandonedTemporaries(target, fd);
    const bool written = giveFileModeOf(target, fd) && writeAll(fd, text) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

// How the path is to be written: through the standard output, straight into
// a device or FIFO, replaced as a file, or not at all (a folder).
enum class eWay { StandardOutput, Directly, Replace, Refuse };

eWay wayToWrite(const std::string& path) {
    struct stat named {};
    if (path.empty()) {
        return eWay::Refuse;
    }
    if (stat(path.c_str(), &named) != 0) {
        // A link that names nothing is the player's and stays: a new file in
        // its place would take it away.
        struct stat link {};
        const bool danglingLink = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        return danglingLink ? eWay::Refuse : eWay::Replace;  // else a new file
    }
    if (isStandardOutput(named)) {
        return eWay::StandardOutput;
    }
    if (S_ISDIR(named.st_mode)) {
        return eWay::Refuse;
    }
    return S_ISREG(named.st_mode) ? eWay::Replace : eWay::Directly;
}

}  // namespace

bool writeWholeFile(const std::string& path, const std::string& text) {
    switch (wayToWrite(path)) {
        case eWay::StandardOutput:
            return writeToStandardOutput(text);
        case eWay::Directly:
            return writeDirectly(path, text);
        case eWay::Replace:
            return replaceFile(path, text);
        case eWay::Refuse:
            break;
    }
    return false;
}

// The same ways, tried without writing anything: a file to be replaced needs
// a folder that takes a new file, which is made and removed again.
bool canWriteWholeFile(const std::string& path) {
    switch (wayToWrite(path)) {
        case eWay::StandardOutput:
            return true;
        case eWay::Directly:
            return access(path.c_str(), W_OK) == 0;
        case eWay::Replace: {
            std::string temporary;
            const int fd = openTemporaryBeside(resolvedTarget(path), temporary);
            if (fd < 0) {
                return false;
            }
            close(fd);
            unlink(temporary.c_str());
            return true;
        }
        case eWay::Refuse:
            break;
    }
    return false;
}
