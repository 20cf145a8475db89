#include "platform/inifile.h"

#include <cassert>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/messages.h"
#include "platform/printabletext.h"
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
// instead of being undefined.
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

bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// What follows a number may only be blanks, then nothing or a comment.
bool isNothingOrComment(const char* rest, const char* end) {
    while (rest != end && isBlankOrTab(*rest)) {
        ++rest;
    }
    return rest == end || *rest == ';' || *rest == '#';
}

// The number a count is written as, in the decimal forms of the file
// (300, 3e2, 3.0e2), independent of the program's locale. A value that
// begins with no number reads as 0, as atoi would read it; one with other
// text after the number, or with a fraction, gives nothing. A number beyond
// a double's reach (1e999, 1e-999) reads as infinite, outside any range.
std::optional<double> countIn(const std::string& text) {
    const char* at = text.c_str();
    const char* const end = at + text.size();
    while (at != end && std::isspace(static_cast<unsigned char>(*at))) {
        ++at;
    }
    // from_chars takes a minus sign but no plus sign.
    if (at != end && *at == '+' && (at + 1 == end || at[1] != '-')) {
        ++at;
    }
    double number = 0.0;
    const std::from_chars_result read = std::from_chars(at, end, number);
    if (read.ec == std::errc::invalid_argument) {
        return 0.0;
    }
    if (!isNothingOrComment(read.ptr, end)) {
        return std::nullopt;
    }
    if (read.ec == std::errc::result_out_of_range) {
        return HUGE_VAL;
    }
    if (std::isfinite(number) && number != std::trunc(number)) {
        return std::nullopt;
    }
    return number;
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
    readText(text);
}

cIniFile cIniFile::fromText(const std::string& text) {
    cIniFile settings;
    settings.readText(text);
    return settings;
}

void cIniFile::readText(const std::string& text) {
    wholeText = text;
    std::istringstream file(text);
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

void cIniFile::takeEntries(const std::string& section, std::initializer_list<const char*> keys,
                           const cIniFile& from) {
    for (const char* key : keys) {
        const std::string* value = from.find(section, key);
        if (value != nullptr) {
            entries[combinedKey(section, key)] = *value;
        } else {
            entries.erase(combinedKey(section, key));
        }
    }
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
    const std::optional<double> count = countIn(*value);
    if (!count) {
        warnNotWhole(section, key, defaultValue);
        return defaultValue;
    }
    // Every whole number in an int's range is exact in a double, so the
    // comparison and the conversion lose nothing; nan compares false.
    if (*count >= least && *count <= most) {
        return static_cast<int>(*count);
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

std::pair<float, float> cIniFile::getOrderedFloats(const std::string& section,
                                                   const FloatKey& lower,
                                                   const FloatKey& upper) const {
    assert(lower.defaultValue <= upper.defaultValue && "the defaults of a pair must be in order");
    const float lowerTaken =
        getFloatWithin(section, lower.key, lower.defaultValue, lower.least, lower.most);
    const float upperTaken =
        getFloatWithin(section, upper.key, upper.defaultValue, upper.least, upper.most);
    if (lowerTaken <= upperTaken) {
        return {lowerTaken, upperTaken};
    }
    warnUnordered(section, lower, lowerTaken, upper, upperTaken);
    return {lower.defaultValue, upper.defaultValue};
}

void cIniFile::warnOutOfRange(const std::string& section, const std::string& key, const char* range,
                              const char* defaultText) const {
    if (!warnedEntries.insert(combinedKey(section, key)).second || quiet) {
        return;
    }
    const std::string* value = find(section, key);
    debugMessage("WARNING: [%s] %s = %s is outside %s; using the default %s", section.c_str(),
                 key.c_str(), value != nullptr ? printableText(*value).c_str() : "", range,
                 defaultText);
}

void cIniFile::warnNotWhole(const std::string& section, const std::string& key,
                            int defaultValue) const {
    if (!warnedEntries.insert(combinedKey(section, key)).second || quiet) {
        return;
    }
    const std::string* value = find(section, key);
    debugMessage("WARNING: [%s] %s = %s is not a whole number; using the default %d",
                 section.c_str(), key.c_str(),
                 value != nullptr ? printableText(*value).c_str() : "", defaultValue);
}

void cIniFile::warnUnordered(const std::string& section, const FloatKey& lower, float lowerTaken,
                             const FloatKey& upper, float upperTaken) const {
    const std::string pair = combinedKey(combinedKey(section, lower.key), upper.key);
    if (!warnedPairs.insert(pair).second || quiet) {
        return;
    }
    debugMessage("WARNING: [%s] %s = %s is above %s = %s; using the defaults %g and %g",
                 section.c_str(), lower.key, shownValue(section, lower.key, lowerTaken).c_str(),
                 upper.key, shownValue(section, upper.key, upperTaken).c_str(),
                 static_cast<double>(lower.defaultValue), static_cast<double>(upper.defaultValue));
}

// A value the file gave is shown as written (made printable), so that the
// warning can be found in the file; a refused or missing one as the default that took its
// place (the refusal has been named already).
std::string cIniFile::shownValue(const std::string& section, const std::string& key,
                                 float taken) const {
    const std::string* value = find(section, key);
    if (value != nullptr && warnedEntries.count(combinedKey(section, key)) == 0) {
        return printableText(*value);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(taken));
    return text;
}
