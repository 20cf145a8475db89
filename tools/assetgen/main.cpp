// tallowmere-assetgen: paints the game's twelve pictures and synthesises its
// ten recordings into the data folder, or paints the desktop icon in the sizes
// asked for. The build runs it, so a fresh checkout gets all of its art and
// sound without any files made elsewhere.
//
// Usage: tallowmere-assetgen <data folder> [font folder]
//        tallowmere-assetgen --icons <icon folder> <size>...

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects.h"
#include "fontsheet.h"
#include "icon.h"
#include "interface.h"
#include "logo.h"
#include "output.h"
#include "sounds.h"
#include "surfaces.h"
#include "weaponicons.h"

namespace {

constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

struct EncodedFile {
    std::string name;
    std::vector<unsigned char> bytes;
};

using assetgen::Canvas;
using assetgen::Signal;

// Runs through one table of file names and painters, so the files come back in table order.
// Painters without arguments fit std::function as they are; the two that read fonts are wrapped in
// lambdas that pass the folder on. These capture fontFolder by reference, which holds because the
// table does not outlive this call.
std::vector<EncodedFile> paintPictures(const std::string& fontFolder) {
    const std::vector<std::pair<std::string, std::function<Canvas()>>> pictures = {
        {"blast.tga", assetgen::makeBlast},
        {"trail.tga", assetgen::makeTrail},
        {"exhaust.tga", assetgen::makeExhaust},
        {"fonts.tga", [&] { return assetgen::makeFontSheet(fontFolder); }},
        {"damage.tga", assetgen::makeDamage},
        {"smoke.tga", assetgen::makeSmoke},
        {"menuback.tga", assetgen::makeMenuBackground},
        {"weaponicons.tga", assetgen::makeWeaponIcons},
        {"arrow.tga", assetgen::makeArrow},
        {"logo.tga", [&] { return assetgen::makeLogo(fontFolder); }},
        {"addbutton.tga", assetgen::makeAddButton},
        {"removebutton.tga", assetgen::makeRemoveButton},
    };
    std::vector<EncodedFile> files;
    for (const auto& [name, paint] : pictures) {
        files.push_back({name, assetgen::encodeTga(paint())});
    }
    return files;
}

std::vector<EncodedFile> synthesiseRecordings() {
    const std::vector<std::pair<std::string, std::function<Signal()>>> recordings = {
        {"fireshell.wav", assetgen::makeFireShell},
        {"shelldeath.wav", assetgen::makeShellDeath},
        {"quake.wav", assetgen::makeQuake},
        {"jumpjets.wav", assetgen::makeJumpJets},
        {"missile.wav", assetgen::makeMissileFlight},
        {"launchmissile.wav", assetgen::makeMissileLaunch},
        {"missiledeath.wav", assetgen::makeMissileDeath},
        {"nuke.wav", assetgen::makeNuke},
        {"machinegun.wav", assetgen::makeMachineGun},
        {"metal.wav", assetgen::makeMetalHit},
    };
    std::vector<EncodedFile> files;
    for (const auto& [name, synthesise] : recordings) {
        // The rate goes into the header and alters no sample, so it has to be the one the sounds
        // were made at; another value would change their pitch and length.
        files.push_back(
            {name, assetgen::encodeWav(assetgen::toPcm16(synthesise()), assetgen::kSampleRate)});
    }
    return files;
}

// tallowmere-<size>.png for each size; a size that is not a whole number in
// the painter's range stops everything before anything is painted.
std::vector<EncodedFile> paintIcons(const std::vector<std::string>& sizes) {
    std::vector<int> pixels;
    for (const std::string& size : sizes) {
        std::size_t used = 0;
        int value = 0;
        try {
            // stoi stops at the first character it cannot use and reports how many it read: 64px
            // gives 64 with used at 2, and the text's length of 4 shows that something was left
            // over.
            value = std::stoi(size, &used);
        } catch (const std::exception&) {
            // The text had no number or one too big for an int. The value is still 0 here, so the
            // range check refuses even an empty text, whose length equals used.
            used = 0;
        }
        if (used != size.size() || value < assetgen::kSmallestIcon ||
            value > assetgen::kLargestIcon) {
            throw std::runtime_error("icon size '" + size + "' is not a whole number from " +
                                     std::to_string(assetgen::kSmallestIcon) + " to " +
                                     std::to_string(assetgen::kLargestIcon));
        }
        pixels.push_back(value);
    }
    std::vector<EncodedFile> files;
    for (int size : pixels) {
        // The name is built from the number and not from the argument, so 064 also becomes
        // tallowmere-64.png.
        files.push_back({"tallowmere-" + std::to_string(size) + ".png",
                         assetgen::encodePng(assetgen::makeIcon(size))});
    }
    return files;
}

void makeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false when the folder already exists, so the error code and
    // not the result tells whether it failed.
    if (error) {
        throw std::runtime_error("cannot create folder '" + folder + "': " + error.message());
    }
}

// Files are replaced one by one, not as a set: if the third fails, the first two are already new
// and the rest stay as they were.
void writeAll(const std::string& folder, const std::vector<EncodedFile>& files) {
    makeFolder(folder);
    for (const EncodedFile& file : files) {
        assetgen::writeFileAtomically(folder, file.name, file.bytes);
    }
}

// Returns 2 for main to pass on, which keeps a wrong command line apart from the 1 of a failed
// run.
int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s <data folder> [font folder, default %s]\n"
                 "       %s --icons <icon folder> <size>...\n",
                 program, kDefaultFontFolder, program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool icons = argc >= 2 && std::string(argv[1]) == "--icons";
    // Icons need the switch, a folder and at least one size, so 4 with the program name. The
    // switch and a folder alone make 3 and are refused, not read as a data folder and a font
    // folder.
    const bool argumentsFit = icons ? argc >= 4 : (argc == 2 || argc == 3);
    if (!argumentsFit) {
        return usage(argv[0]);
    }
    try {
        // Everything is made before anything is written, so a missing font
        // leaves the folder as it was.
        if (icons) {
            // paintIcons finishes before writeAll starts, so a refused size does not even create
            // the folder.
            writeAll(argv[2], paintIcons(std::vector<std::string>(argv + 3, argv + argc)));
            return 0;
        }
        const std::string fontFolder = argc == 3 ? argv[2] : kDefaultFontFolder;
        std::vector<EncodedFile> files = paintPictures(fontFolder);
        for (EncodedFile& recording : synthesiseRecordings()) {
            files.push_back(std::move(recording));
        }
        writeAll(argv[1], files);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tallowmere-assetgen: %s\n", failure.what());
        return 1;
    }
    return 0;
}
