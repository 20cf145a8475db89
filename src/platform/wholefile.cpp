#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr mode_t kNewFilePermissions = 0666;  // before the umask, as any new file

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

// The temporary file is private to its maker; the finished one is not.
bool giveNewFileMode(int fd) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, kNewFilePermissions & ~mask) == 0;
}

}  // namespace

bool writeWholeFile(const std::string& path, const std::string& text) {
    if (path.empty()) {
        return false;
    }
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    const bool written = giveNewFileMode(fd) && writeAll(fd, text) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
