#include "platform/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// Opening never waits: a FIFO without a writer would otherwise hold the open
// until someone writes to it. The check is made on what was opened, so the
// name cannot be swapped for something else between the look and the read.
int openRegularFile(const std::string& path, std::size_t largest, std::size_t& size) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<unsigned long long>(status.st_size) > largest) {
        close(fd);
        return -1;
    }
    size = static_cast<std::size_t>(status.st_size);
    return fd;
}

namespace {

// Reads to the end, but never past largest: a file that grows while it is
// read is refused as one that was too long from the start. One byte past the
// size the file had when it was opened lets its end be seen in one pass.
bool readToEnd(int fd, std::size_t expected, std::size_t largest, std::string& bytes) {
    bytes.resize(expected + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > largest) {
                return false;
            }
            bytes.resize(std::min(largest + 1, 2 * done));
        }
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            bytes.resize(done);
            return true;
        }
        done += static_cast<std::size_t>(got);
    }
}

}  // namespace

bool readRegularFile(const std::string& path, std::size_t largest, std::string& bytes) {
    bytes.clear();
    std::size_t size = 0;
    const int fd = openRegularFile(path, largest, size);
    if (fd < 0) {
        return false;
    }
    const bool whole = readToEnd(fd, size, largest, bytes);
    close(fd);
    if (!whole) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return whole;
}
