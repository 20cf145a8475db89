// The gamepad mappings a player adds to those the window system carries: the
// lines of a gamecontrollerdb.txt in the settings folder and of the
// SDL_GAMECONTROLLERCONFIG variable. The game object gathers them at start-up
// and hands them to the screen. Every line is checked here before the window
// system sees it; a source with one line that fails the check is left out
// whole, with one warning naming it.
#pragma once

#include <string>
#include <string_view>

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

    // The mapping lines kept so far, one per line, later sources last so
    // that they win for a pad both describe.
    const std::string& text() const { return mappings; }

    static eMappingLine judgeLine(std::string_view line);

    // Far beyond the community's whole collection of mappings.
    static constexpr std::size_t kLongestSource = 4 << 20;

private:
    std::string mappings;
};
