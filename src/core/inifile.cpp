#include "core/inifile.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/messages.h"
#include "platform/regularfile.h"

namespace {

std::string trimBlanksAndTabs(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string combinedKey(const std::string& section, const std::string& key) {
    return section + "/" + key;
}

// As atoi reads the text, but a number too large for an int saturates
// instead of being undefined; the saturated value then lies outside any
// range a caller gives, as the written one did.
long long wholeNumberOf(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

int saturatedInt(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

cIniFile::cIniFile(const std::string& path) {
    // Far more than any settings file needs; anything longer, or anything that
    // is not a plain file, is taken for no file at all and leaves every default.
    constexpr std::size_t kLongestSettingsFile = 1 << 20;
    std::string text;
    if (!readRegularFile(path, kLongestSettingsFile, text)) {
        return;
    }
    std::istringstream file(std::move(text));
    std::string line;
    while (std::getline(file, line)) {
        // A file saved with CR LF reads the same as one with LF alone.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        readLine(line);
    }
    currentSection.clear();
}

void cIniFile::readLine(const std::string& line) {
    if (line.empty()) {
        return;
    }
    // Only the very first character marks a comment: an indented ';' is data.
    if (line[0] == '#' || line[0] == ';') {
        return;
    }
    if (line[0] == '[') {
        // The name is kept exactly as written, blanks included.
        const auto close = line.find(']');
        currentSection = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        return;
    }
    const auto equals = line.find('=');
    const std::string key =
        trimBlanksAndTabs(equals == std::string::npos ? line : line.substr(0, equals));
    const std::string value =
        trimBlanksAndTabs(equals == std::string::npos ? line : line.substr(equals + 1));
    entries[combinedKey(currentSection, key)] = value;
}

const std::string* cIniFile::find(const std::string& section, const std::string& key) const {
    const auto entry = entries.find(combinedKey(section, key));
    return entry == entries.end() ? nullptr : &entry->second;
}

int cIniFile::getInt(const std::string& section, const std::string& key, int defaultValue) const {
    const std::string* value = find(section, key);
    return value == nullptr ? defaultValue : saturatedInt(wholeNumberOf(*value));
}

float cIniFile::getFloat(const std::string& section, const std::string& key,
                         float defaultValue) const {
    const std::string* value = find(section, key);
    return value == nullptr ? defaultValue : static_cast<float>(std::atof(value->c_str()));
}

int cIniFile::getIntWithin(const std::string& section, const std::string& key, int defaultValue,
                           int least, int most) const {
    const std::string* value = find(section, key);
    if (value == nullptr) {
        return defaultValue;
    }
    const long long read = wholeNumberOf(*value);
    if (read >= least && read <= most) {
        return static_cast<int>(read);
    }
    char range[64];
    std::snprintf(range, sizeof range, "%d..%d", least, most);
    char defaultText[32];
    std::snprintf(defaultText, sizeof defaultText, "%d", defaultValue);
    warnOutOfRange(section, key, range, defaultText);
    return defaultValue;
}

float cIniFile::getFloatWithin(const std::string& section, const std::string& key,
                               float defaultValue, float least, float most) const {
    const std::string* value = find(section, key);
    if (value == nullptr) {
        return defaultValue;
    }
    // Converted as getFloat does, so a value the range takes reads the same;
    // a number too large for a float becomes infinite and is refused.
    const float read = static_cast<float>(std::atof(value->c_str()));
    if (std::isfinite(read) && read >= least && read <= most) {
        return read;
    }
    char range[64];
    std::snprintf(range, sizeof range, "%g..%g", static_cast<double>(least),
                  static_cast<double>(most));
    char defaultText[32];
    std::snprintf(defaultText, sizeof defaultText, "%g", static_cast<double>(defaultValue));
    warnOutOfRange(section, key, range, defaultText);
    return defaultValue;
}

void cIniFile::warnOutOfRange(const std::string& section, const std::string& key, const char* range,
                              const char* defaultText) const {
    if (!warnedEntries.insert(combinedKey(section, key)).second) {
        return;
    }
    const std::string* value = find(section, key);
    debugMessage("WARNING: [%s] %s = %s is outside %s; using the default %s", section.c_str(),
                 key.c_str(), value != nullptr ? value->c_str() : "", range, defaultText);
}
