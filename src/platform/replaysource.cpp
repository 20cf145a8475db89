#include "platform/replaysource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/regularfile.h"

cReplaySource::cReplaySource(std::string bytes)
    : bytes(std::move(bytes)), open(true), length(this->bytes.size()) {}

cReplaySource::cReplaySource(const std::string& path, std::uint64_t largest) {
    std::size_t size = 0;
    fd = openRegularFile(path, static_cast<std::size_t>(largest), size);
    open = fd >= 0;
    length = open ? size : 0;
}

cReplaySource::~cReplaySource() {
    if (fd >= 0) {
        close(fd);
    }
}

// A file that shrank since it was opened reads short, which the reader
// takes for a replay cut short; one that grew is read only to its old size.
std::size_t cReplaySource::readAt(std::uint64_t offset, char* into, std::size_t count) const {
    if (!open || offset >= length) {
        return 0;
    }
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, length - offset));
    if (fd < 0) {
        std::memcpy(into, bytes.data() + offset, wanted);
        return wanted;
    }
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t got =
            pread(fd, into + done, wanted - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}
