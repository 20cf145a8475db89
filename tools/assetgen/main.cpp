// tallowmere-assetgen: paints the game's twelve pictures and synthesises its
// ten recordings into the data folder. The build runs it, so a fresh checkout
// gets all of its art and sound without any files made elsewhere.
//
// Usage: tallowmere-assetgen <data folder> [font folder]

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects.h"
#include "fontsheet.h"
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
        files.push_back(
            {name, assetgen::encodeWav(assetgen::toPcm16(synthesise()), assetgen::kSampleRate)});
    }
    return files;
}

void makeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create folder '" + folder + "': " + error.message());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <data folder> [font folder, default %s]\n", argv[0],
                     kDefaultFontFolder);
        return 2;
    }
    const std::string dataFolder = argv[1];
    const std::string fontFolder = argc == 3 ? argv[2] : kDefaultFontFolder;
    try {
        // Everything is made before anything is written, so a missing font
        // leaves the folder as it was.
        std::vector<EncodedFile> files = paintPictures(fontFolder);
        for (EncodedFile& recording : synthesiseRecordings()) {
            files.push_back(std::move(recording));
        }
        makeFolder(dataFolder);
        for (const EncodedFile& file : files) {
            assetgen::writeFileAtomically(dataFolder, file.name, file.bytes);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tallowmere-assetgen: %s\n", failure.what());
        return 1;
    }
    return 0;
}
