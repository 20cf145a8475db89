#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

}  // namespace

// The fresh file replaces the target only once it is written, flushed to the
// disk and closed: whatever stops the game on the way, the target is the old
// file or the new one, never a part.
bool writeWholeFile(const std::string& path, const std::string& text) {
    if (path.empty()) {
        return false;
    }
    const std::string target = resolvedTarget(path);
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) {
        return false;
    }
    std::string temporary = target + ".tmp-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    const bool written = giveFileModeOf(target, fd) && writeAll(fd, text) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}
