// The tunable constants of the game, read once from conf/options.ini.
// Every class with settings asks the game object's copy; a missing file or key
// simply leaves the default the caller passes.
#pragma once

#include <map>
#include <string>

class cIniFile {
public:
    // Reads the whole file; a file that cannot be opened leaves no entries.
    explicit cIniFile(const std::string& path);

    // The value read as atoi would, or the default when the entry is missing;
    // an empty or non-numeric value gives 0.
    int getInt(const std::string& section, const std::string& key, int defaultValue) const;
    float getFloat(const std::string& section, const std::string& key, float defaultValue) const;

    // The raw text of an entry, or nullptr when it is missing.
    const std::string* find(const std::string& section, const std::string& key) const;

private:
    void readLine(const std::string& line);

    std::map<std::string, std::string> entries;  // "Section/Key" -> value text
    std::string currentSection;                  // only used while reading
};
