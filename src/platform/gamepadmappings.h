// The gamepad mappings a player adds to those the window system carries: the
// lines of a gamecontrollerdb.txt in the settings folder and of the
// SDL_GAMECONTROLLERCONFIG variable. The game object gathers them at start-up
// and hands them to the screen. Every line is checked here before the window
// system sees it; a source with one line that fails the check is left out
// whole, with one warning naming it.
//
// One mapping is kept for each pad (a mapping line's pad is its first field,
// its GUID, told apart without regard to case as GLFW does): a later line for
// a pad replaces the earlier one, within a source and across sources, so the
// variable's line wins over the file's. At most kMostMappings pads are kept,
// counted over all sources together; GLFW's update slows with the square of
// the lines it is given, and a full file would hold the start for seconds.
// When a line would be the mapping of one pad too many, it and the rest of
// its source are left out with one warning naming the source and the line,
// and what the source added before it stays. Lines that only replace a kept
// pad's mapping never count towards the limit. A source is judged whole
// first, so a damaged line anywhere in it leaves it all out, even past that
// point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the check makes of one line.
enum class eMappingLine {
    Mapping,  // a well-formed mapping for this system, or for every system
    Passed,   // an empty line, a comment, or a mapping for another system
    Damaged   // anything else
};

class cGamepadMappings {
public:
    // The mappings of the file; a missing file, and anything that is not a
    // plain file of at most kLongestSource bytes, adds nothing.
    void addFile(const std::string& path);
    // The mappings a variable of the environment holds, when it is set. Its
    // value is only ever read as mappings, never as a path or a command.
    void addVariable(const char* name);
    // The mappings of a text, source naming it in a warning ("... the file is
    // ignored" or "... the variable is ignored").
    void addText(std::string_view text, const std::string& source, const char* sourceKind);

    // The mapping lines kept so far, each ended by a line break: one for each
    // pad, the last one read for it, in the order the pads first appeared.
    std::string text() const;
    // How many pads have a mapping kept, never more than kMostMappings.
    std::size_t count() const { return lines.size(); }

    static eMappingLine judgeLine(std::string_view line);

    // Far beyond the community's whole collection of mappings.
    static constexpr std::size_t kLongestSource = 4 << 20;
    // Twice the pads of the community's whole collection for every system,
    // and few enough that GLFW takes them within a few frames.
    static constexpr std::size_t kMostMappings = 4096;

private:
    struct NumberedLine {
        int number = 0;
        std::string_view line;
    };
    // The source's mapping lines, or false with its warning given when one
    // of its lines is damaged.
    static bool findMappings(std::string_view text, const std::string& source,
                             const char* sourceKind, std::vector<NumberedLine>& found);
    // Keeps a mapping line; false when it is for a new pad and kMostMappings
    // are kept already.
    bool keep(std::string_view line);

    std::vector<std::string> lines;
    std::unordered_map<std::string, std::size_t> lineOfPad;  // by the GUID in lower case
};
