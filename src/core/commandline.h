// The program's command line, read before the game object is built. main asks
// whether an option has already answered the run (the usage, the version, a
// mistake); if so it prints what the command line has to say and ends with its
// status, and no window ever opens.
#pragma once

#include <span>
#include <string>
#include <vector>

class cCommandLine {
public:
    // A mistake on the command line ends the program with this status.
    static constexpr int kUsageStatus = 2;

    // The arguments after the program's name, read in order; the first option
    // that ends the run decides it.
    explicit cCommandLine(const std::vector<std::string>& arguments);
    cCommandLine(int argc, const char* const* argv);

    // True when the program is to end without starting the game.
    bool endsProgram() const { return ended; }
    int exitStatus() const { return status; }
    // The text for standard output and for standard error; either may be empty.
    const std::string& output() const { return outputText; }
    const std::string& errors() const { return errorText; }

    static std::string usage();

private:
    struct Option {
        const char* name = nullptr;
        const char* description = nullptr;
        void (cCommandLine::*take)() = nullptr;
    };
    static std::span<const Option> options();

    void showUsage();
    void showVersion();
    void refuse(const std::string& problem);
    void end(int exitStatus, std::string output, std::string errors);

    bool ended = false;
    int status = 0;
    std::string outputText;
    std::string errorText;
};
