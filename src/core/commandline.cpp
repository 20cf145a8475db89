/*
 * Turns the program's arguments into an exit status and two texts, without printing anything
 * itself. The constructor looks each argument up in the option table and calls the member function
 * stored there, or refuse when nothing matches. Either way the outcome goes through end, which
 * raises the flag that stops the loop.
 */
#include "core/commandline.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr const char* kProgramName = "tallowmere";
constexpr const char* kSummary =
    "Tallowmere, a real-time artillery game for two to eight players on one screen.";

bool looksLikeOption(const std::string& argument) {
    // A lone "-" is too short to count as an option, so it is refused as an unexpected argument.
    return argument.size() > 1 && argument[0] == '-';
}

}  // namespace

cCommandLine::cCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        const auto known = std::find_if(options().begin(), options().end(),
                                        [&](const Option& o) { return argument == o.name; });
        if (known != options().end()) {
            (this->*known->take)();
        } else if (looksLikeOption(argument)) {
            refuse("unknown option '" + argument + "'");
        } else {
            refuse("unexpected argument '" + argument + "'");
        }
        if (ended) {
            return;
        }
    }
}

// Skips the program's name in argv[0]; with an argc of 0 the min keeps the start from passing the
// end, and the list is empty.
cCommandLine::cCommandLine(int argc, const char* const* argv)
    : cCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc)) {}

// New options go into this table; the usage lists them in this order.
std::span<const cCommandLine::Option> cCommandLine::options() {
    // Static, because the returned span only points at the table and must outlive the call.
    static constexpr Option kOptions[] = {
        {"--help", "show this help and exit", &cCommandLine::showUsage},
        {"--version", "show the version and exit", &cCommandLine::showVersion},
    };
    return kOptions;
}

std::string cCommandLine::usage() {
    std::size_t nameWidth = 0;
    for (const Option& option : options()) {
        nameWidth = std::max(nameWidth, std::strlen(option.name));
    }
    std::string text =
        std::string("Usage: ") + kProgramName + " [OPTION]\n" + kSummary + "\n\nOptions:\n";
    for (const Option& option : options()) {
        const std::string name = option.name;
        // Pads to the longest name plus two: "--version" has 9 characters, so "--help" with 6 gets
        // 5 spaces. The width is the maximum, so the unsigned subtraction cannot wrap.
        text +=
            "  " + name + std::string(nameWidth - name.size() + 2, ' ') + option.description + "\n";
    }
    return text;
}

void cCommandLine::showUsage() {
    end(0, usage(), "");
}

void cCommandLine::showVersion() {
    end(0, std::string("Tallowmere ") + TALLOWMERE_VERSION + "\n", "");
}

// One line that names the mistake, then the usage, all on standard error.
void cCommandLine::refuse(const std::string& problem) {
    end(kUsageStatus, "", std::string(kProgramName) + ": " + problem + "\n" + usage());
}

void cCommandLine::end(int exitStatus, std::string output, std::string errors) {
    ended = true;
    status = exitStatus;
    outputText = std::move(output);
    errorText = std::move(errors);
}
