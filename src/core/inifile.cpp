#include "core/inifile.h"

#include <cstdlib>
#include <fstream>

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

}  // namespace

cIniFile::cIniFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return;
    }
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
    const std::string key = trimBlanksAndTabs(equals == std::string::npos ? line : line.substr(0, equals));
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
    return value == nullptr ? defaultValue : std::atoi(value->c_str());
}

float cIniFile::getFloat(const std::string& section, const std::string& key,
                         float defaultValue) const {
    const std::string* value = find(section, key);
    return value == nullptr ? defaultValue : static_cast<float>(std::atof(value->c_str()));
}
