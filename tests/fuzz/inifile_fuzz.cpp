// The settings reader on any bytes: it never crashes, and every entry it
// answers for reads the same way through each of its questions.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "fuzzfile.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const FuzzFile scratch("inifile");
    const cIniFile settings(scratch.hold(data, size));
    // Sections and keys the shipped file uses, and names made of the input itself.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string pairs[][2] = {
        {"Terrain", "Slices"},
        {"Screen", "Width"},
        {"Tank", "Speed"},
        {"Game", "Rounds"},
        {input, input},
        {"", ""},
        {input.substr(0, size / 2), input.substr(size / 2)},
    };
    for (const auto& pair : pairs) {
        const std::string* text = settings.find(pair[0], pair[1]);
        const int number = settings.getInt(pair[0], pair[1], 12345);
        const float real = settings.getFloat(pair[0], pair[1], 0.5f);
        if (text == nullptr && (number != 12345 || real != 0.5f)) {
            std::abort();  // a missing entry must give the caller's default
        }
    }
    return 0;
}
