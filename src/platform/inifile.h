// The tunable constants of the game, read once from conf/options.ini.
// Every class with settings asks the game object's copy; a missing file or key
// simply leaves the default the caller passes, and so does a number outside
// the range in which the game plays as intended, a count that is not a whole
// number, and a pair of range ends given the wrong way round.
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>

class cIniFile {
public:
    // Reads the whole file; a file that cannot be opened, is longer than a
    // megabyte or is not a plain file (a FIFO, a device) leaves no entries.
    explicit cIniFile(const std::string& path);
    // The same settings from a text that was once such a file.
    static cIniFile fromText(const std::string& text);
    // The file's whole text as it was read; empty when no file was read.
    const std::string& text() const { return wholeText; }

    // The value read as atoi would, or the default when the entry is missing;
    // an empty or non-numeric value gives 0.
    int getInt(const std::string& section, const std::string& key, int defaultValue) const;
    float getFloat(const std::string& section, const std::string& key, float defaultValue) const;

    // The value when it is a finite number from least to most (both included),
    // else the default; a value refused is named once on standard error.
    // A missing entry gives the default without a word. An empty value, or
    // one that does not begin with a number, reads as 0 as in getInt.
    //
    // A count takes a number exactly whole in any decimal form (300, 3e2 and
    // 3.0e2 are all 300), followed by nothing but blanks or a comment after
    // ";" or "#"; a fraction (1.5) or other text after it (1xxxx, 0x10) is
    // refused, because reading only the digits before it would silently give
    // another count than the one written.
    int getIntWithin(const std::string& section, const std::string& key, int defaultValue,
                     int least, int most) const;
    // Read as getFloat reads it, up to the first character that cannot belong
    // to the number: fractions and exponents are part of it already.
    float getFloatWithin(const std::string& section, const std::string& key, float defaultValue,
                         float least, float most) const;

    // One end of a range of values that two settings give, such as the
    // lowest and the highest gun power.
    struct FloatKey {
        const char* key;
        float defaultValue;
        float least;
        float most;
    };
    // Both ends, each read with getFloatWithin; when the lower one lies above
    // the upper one, the pair makes no sense as written and both take their
    // defaults, named once on standard error.
    std::pair<float, float> getOrderedFloats(const std::string& section, const FloatKey& lower,
                                             const FloatKey& upper) const;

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

    // Refused values take their defaults without a word from now on: for
    // settings that are not the reader's own (a replay's recorder's).
    void keepWarningsQuiet() { quiet = true; }
    // The entries of these keys of the section become those of another file,
    // missing ones missing; the text stays the one read.
    void takeEntries(const std::string& section, std::initializer_list<const char*> keys,
                     const cIniFile& from);

    // The raw text of an entry, or nullptr when it is missing.
    const std::string* find(const std::string& section, const std::string& key) const;

private:
    cIniFile() = default;
    void readText(const std::string& text);
    void readLine(const std::string& line);
    // Each names an entry or a pair at most once, however often it is read.
    void warnOutOfRange(const std::string& section, const std::string& key, const char* range,
                        const char* defaultText) const;
    void warnNotWhole(const std::string& section, const std::string& key, int defaultValue) const;
    void warnUnordered(const std::string& section, const FloatKey& lower, float lowerTaken,
                       const FloatKey& upper, float upperTaken) const;
    // The text of an entry as the game took it, or the number taken instead.
    std::string shownValue(const std::string& section, const std::string& key, float taken) const;

    std::string wholeText;
    std::map<std::string, std::string> entries;   // "Section/Key" -> value text
    std::string currentSection;                   // only used while reading
    mutable std::set<std::string> warnedEntries;  // "Section/Key" already named as refused
    mutable std::set<std::string> warnedPairs;    // "Section/Lower/Upper" already named
    bool quiet = false;
};
