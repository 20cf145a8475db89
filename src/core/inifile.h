// The tunable constants of the game, read once from conf/options.ini.
// Every class with settings asks the game object's copy; a missing file or key
// simply leaves the default the caller passes, and so does a number outside
// the range in which the game plays as intended.
#pragma once

#include <map>
#include <set>
#include <string>

class cIniFile {
public:
    // Reads the whole file; a file that cannot be opened, is longer than a
    // megabyte or is not a plain file (a FIFO, a device) leaves no entries.
    explicit cIniFile(const std::string& path);

    // The value read as atoi would, or the default when the entry is missing;
    // an empty or non-numeric value gives 0.
    int getInt(const std::string& section, const std::string& key, int defaultValue) const;
    float getFloat(const std::string& section, const std::string& key, float defaultValue) const;

    // The value when it is a finite number from least to most (both included),
    // else the default; a value refused is named once on standard error.
    // A missing entry gives the default without a word.
    int getIntWithin(const std::string& section, const std::string& key, int defaultValue,
                     int least, int most) const;
    float getFloatWithin(const std::string& section, const std::string& key, float defaultValue,
                         float least, float most) const;

    // The two ranges most settings share: amounts that must be above 0
    // (speeds, accelerations, rates, sizes things are divided by) and amounts
    // that may also be 0 (times, damage, blast sizes), both up to kLargestAmount.
    float getPositiveFloat(const std::string& section, const std::string& key,
                           float defaultValue) const {
        return getFloatWithin(section, key, defaultValue, kLeastPositive, kLargestAmount);
    }
    float getNonNegativeFloat(const std::string& section, const std::string& key,
                              float defaultValue) const {
        return getFloatWithin(section, key, defaultValue, 0.0f, kLargestAmount);
    }

    // Far below any setting that means something, yet far enough from 0 that
    // nothing divided by it or multiplied by a frame's time overflows.
    static constexpr float kLeastPositive = 1.0e-6f;
    // Large enough for "never" (a first quake after thirty years), small
    // enough that a frame's arithmetic on it stays finite.
    static constexpr float kLargestAmount = 1.0e9f;
    // Prices in shop dollars: a billion is out of any player's reach already.
    static constexpr int kLargestPrice = 1000000000;

    // The raw text of an entry, or nullptr when it is missing.
    const std::string* find(const std::string& section, const std::string& key) const;

private:
    void readLine(const std::string& line);
    // Warns about an entry at most once, however often it is read.
    void warnOutOfRange(const std::string& section, const std::string& key, const char* range,
                        const char* defaultText) const;

    std::map<std::string, std::string> entries;   // "Section/Key" -> value text
    std::string currentSection;                   // only used while reading
    mutable std::set<std::string> warnedEntries;  // "Section/Key" already named as refused
};
