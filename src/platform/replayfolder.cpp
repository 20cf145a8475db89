#include "platform/replayfolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/replayfile.h"
#include "platform/wholefile.h"

namespace {

namespace fs = std::filesystem;

// A name this folder gave: the start's time and the counter, which order the
// replays from the oldest. Anything else in the folder is left alone.
struct KeptName {
    std::string stamp;
    int counter = 0;
    fs::path path;
};

// The start's local time as nameFor writes it: a digit for every 'd'.
constexpr std::string_view kStampPattern = "dddd-dd-dd_dd-dd-dd";  // 2026-12-24_21-05-33

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isStamp(std::string_view text) {
    return text.size() == kStampPattern.size() &&
           std::equal(text.begin(), text.end(), kStampPattern.begin(), [](char c, char pattern) {
               return pattern == 'd' ? isDigit(c) : c == pattern;
           });
}

// A name of the folder's own pattern is not enough: the player may have
// named a file of theirs so. Only a plain file (no link) that opens as a
// replay is one of the game's.
bool holdsAReplay(const fs::directory_entry& entry) {
    std::error_code error;
    if (entry.symlink_status(error).type() != fs::file_type::regular || error) {
        return false;
    }
    std::ifstream file(entry.path(), std::ios::binary);
    std::string start(cReplayFile::kMagicLength, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    return file.gcount() == static_cast<std::streamsize>(start.size()) &&
           cReplayFile::startsLikeReplay(start);
}

bool readKeptName(const fs::path& path, KeptName& kept) {
    const std::string name = path.filename().string();
    constexpr std::size_t kStampLength = kStampPattern.size();
    const std::string extension = cReplayFolder::kExtension;
    if (name.size() <= kStampLength + 1 + extension.size() || name[kStampLength] != '-' ||
        !isStamp(std::string_view(name).substr(0, kStampLength)) ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return false;
    }
    const std::string digits =
        name.substr(kStampLength + 1, name.size() - kStampLength - 1 - extension.size());
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), isDigit)) {
        return false;
    }
    kept = {name.substr(0, kStampLength), std::stoi(digits), path};
    return true;
}

}  // namespace

std::string cReplayFolder::nameFor(std::time_t started, int counter) {
    std::tm local{};
    localtime_r(&started, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(stamp) + "-" + std::to_string(counter) + kExtension;
}

bool cReplayFolder::keep(const std::string& bytes, std::time_t started) {
    if (folder.empty()) {
        return false;
    }
    std::error_code error;
    // The error is not looked at; the result of the write below decides.
    fs::create_directories(folder, error);
    int counter = 1;
    while (fs::exists(fs::path(folder) / nameFor(started, counter), error)) {
        ++counter;
    }
    if (!writeWholeFile((fs::path(folder) / nameFor(started, counter)).string(), bytes)) {
        return false;
    }
    removeOldest();
    return true;
}

void cReplayFolder::removeOldest() const {
    std::vector<KeptName> kept;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        KeptName name;
        if (readKeptName(entry->path(), name) && holdsAReplay(*entry)) {
            kept.push_back(name);
        }
    }
    if (kept.size() <= static_cast<std::size_t>(kKeptReplays)) {
        return;
    }
    std::sort(kept.begin(), kept.end(), [](const KeptName& a, const KeptName& b) {
        return std::tie(a.stamp, a.counter) < std::tie(b.stamp, b.counter);
    });
    for (std::size_t i = 0; i + kKeptReplays < kept.size(); ++i) {
        fs::remove(kept[i].path, error);
    }
}
