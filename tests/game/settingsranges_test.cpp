// Every number of the settings file has a range in which the game plays as
// intended: a value outside it, one that is no finite number, a count that
// is not a whole number and two ends of a range out of order take their
// defaults and are named once on standard error; a value inside it is kept.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "battlefield/terrain.h"
#include "entities/blast.h"
#include "entities/mirv.h"
#include "entities/missile.h"
#include "entities/quake.h"
#include "entities/tank.h"
#include "entities/trail.h"
#include "gamefixture.h"
#include "menus/playermenu.h"
#include "menus/shopmenu.h"
#include "roundsupport.h"
#include "weapons/machinegunweapon.h"
#include "weapons/nukeweapon.h"
#include "weapons/shellweapon.h"

namespace {

using SettingsRanges = GameTest;

// Counts the places where the part starts in the text. The search resumes one character after the
// last hit, not after its end, so overlapping matches count too: "aa" is found twice in "aaa". An
// empty part would match at each position and once more at the end, so the callers must not pass
// the empty warning of a case that expects none.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

struct RangeCase {
    const char* name;
    std::string options;
    // What the game took for the setting, read after it started.
    std::function<double(cGameCore&)> taken;
    // Compared within 1e-6 rather than exactly, because a setting held as a float widens to a
    // double that is slightly off: 0.35 comes back as about 0.349999994.
    double expected;
    // The one warning line expected, or empty when none may be written.
    std::string warning;
};

// Reads the section again from the running game's settings instead of looking at a terrain object.
// A refused value therefore comes back as its default here as well, and a warning given at this
// point still lands in the caller's capture.
double terrainWidth(cGameCore& game) {
    return cTerrain::readSettings(game.settings).width;
}
double terrainFallAcceleration(cGameCore& game) {
    return cTerrain::readSettings(game.settings).fallAcceleration;
}
double terrainFallPause(cGameCore& game) {
    return cTerrain::readSettings(game.settings).fallPause;
}
double terrainSlices(cGameCore& game) {
    return cTerrain::readSettings(game.settings).slices;
}
// The value sits in a static member, so the game argument goes unused and has no name. It is there
// to fit the signature of RangeCase::taken, and a game must still have been started with the
// case's options before the call.
double quakeDropRate(cGameCore&) {
    return cQuake::settings.quakeDropRate;
}
// Gets the value from a tank made for the purpose, which adds a player to the game on each call.
// The table test can afford that because it starts a new game for each case.
double tankGravity(cGameCore& game) {
    return addScriptedPlayer(game).tank.gravity;
}
double tankSize(cGameCore& game) {
    return addScriptedPlayer(game).tank.size;
}
// The menu is a temporary that lives until the end of the return statement. The colour is copied
// into the returned double before the menu goes, so nothing here may be changed to return a
// reference or pointer into its rows.
double firstRowRed(cGameCore& game) {
    return cPlayerMenu(&game).rows[0]->colour[0];
}
double screenWidth(cGameCore& game) {
    return game.screen.width;
}
double maxFps(cGameCore& game) {
    return game.screen.maxFps();
}
double screenHeight(cGameCore& game) {
    return game.screen.height;
}
double mirvFragments(cGameCore&) {
    return cMirv::settings.fragments;
}
double nukePrice(cGameCore&) {
    return cNukeWeapon::settings.price;
}
double shellDamage(cGameCore&) {
    return cShellWeapon::settings.damage;
}

// A warning quotes the value as the file spells it, but prints the ends of the range as numbers:
// 3e7 stays 3e7, while a limit of one million reads 1e+06. The last two window cases derive one
// side from the other at 4:3: a height of 600 gives 600 * 4 / 3 = 800, and 16384 gives 21845,
// which is over the limit although the height itself is in range. A new case needs the whole line,
// with its newline.
const RangeCase kRangeCases[] = {
    {"a field too narrow to divide by", "[Terrain]\nWidth = 1e-40\n", terrainWidth, 11.0,
     "WARNING: [Terrain] Width = 1e-40 is outside 10..1e+06; using the default 11\n"},
    {"a field of ordinary width", "[Terrain]\nWidth = 12.5\n", terrainWidth, 12.5, ""},
    {"a field narrower than the screen", "[Terrain]\nWidth = 5\n", terrainWidth, 11.0,
     "WARNING: [Terrain] Width = 5 is outside 10..1e+06; using the default 11\n"},
    {"a field just as wide as the screen", "[Terrain]\nWidth = 10\n", terrainWidth, 10.0, ""},
    {"a decimal number read up to the first stray character", "[Terrain]\nWidth = 12.5x\n",
     terrainWidth, 12.5, ""},
    {"a decimal number with a comment after it", "[Shell]\nDamage = 35 ; strong\n", shellDamage,
     35.0, ""},
    {"ground that falls by no number", "[Terrain]\nFallAcceleration = nan\n",
     terrainFallAcceleration, 5.0,
     "WARNING: [Terrain] FallAcceleration = nan is outside 1e-06..1e+09; using the default 5\n"},
    {"ground that rises", "[Terrain]\nFallAcceleration = -5\n", terrainFallAcceleration, 5.0,
     "WARNING: [Terrain] FallAcceleration = -5 is outside 1e-06..1e+09; using the default 5\n"},
    {"ground that hangs", "[Terrain]\nFallAcceleration = 0\n", terrainFallAcceleration, 5.0,
     "WARNING: [Terrain] FallAcceleration = 0 is outside 1e-06..1e+09; using the default 5\n"},
    {"ground that falls slowly", "[Terrain]\nFallAcceleration = 2\n", terrainFallAcceleration, 2.0,
     ""},
    {"ground that waits for ever", "[Terrain]\nFallPause = inf\n", terrainFallPause, 0.1,
     "WARNING: [Terrain] FallPause = inf is outside 0..1e+09; using the default 0.1\n"},
    {"ground that falls at once", "[Terrain]\nFallPause = 0\n", terrainFallPause, 0.0, ""},
    {"one slice", "[Terrain]\nSlices = 1\n", terrainSlices, 10.0,
     "WARNING: [Terrain] Slices = 1 is outside 2..100000; using the default 10\n"},
    {"more slices than an int holds", "[Terrain]\nSlices = 99999999999\n", terrainSlices, 10.0,
     "WARNING: [Terrain] Slices = 99999999999 is outside 2..100000; using the default 10\n"},
    {"a count written with an exponent", "[Terrain]\nSlices = 3e2\n", terrainSlices, 300.0, ""},
    {"a count written with a fraction and an exponent", "[Terrain]\nSlices = 3.0e2\n",
     terrainSlices, 300.0, ""},
    {"a count with a plus sign", "[Terrain]\nSlices = +40\n", terrainSlices, 40.0, ""},
    {"a price of a billion written short", "[Price]\nNukes = 1e9\n", nukePrice, 1e9, ""},
    {"a window width written with an exponent", "[Graphics]\nScreenWidth = 8e2\n", screenWidth,
     800.0, ""},
    {"frames without a limit", "[Graphics]\nMaxFps = 0\n", maxFps, 0.0, ""},
    {"the most frames a second", "[Graphics]\nMaxFps = 1000\n", maxFps, 1000.0, ""},
    {"more frames a second than any display shows", "[Graphics]\nMaxFps = 1001\n", maxFps, 60.0,
     "WARNING: [Graphics] MaxFps = 1001 is outside 0..1000; using the default 60\n"},
    {"a count with a comment after it", "[Mirv]\nFragments = 7 ; seven\n", mirvFragments, 7.0, ""},
    {"a count with a comment right after it", "[Mirv]\nFragments = 7#seven\n", mirvFragments, 7.0,
     ""},
    {"a count that is a word reads as none", "[Mirv]\nFragments = five\n", mirvFragments, 0.0, ""},
    {"a count with a fraction", "[Terrain]\nSlices = 12.5\n", terrainSlices, 10.0,
     "WARNING: [Terrain] Slices = 12.5 is not a whole number; using the default 10\n"},
    {"a count whose exponent leaves a fraction", "[Mirv]\nFragments = 25e-1\n", mirvFragments, 5.0,
     "WARNING: [Mirv] Fragments = 25e-1 is not a whole number; using the default 5\n"},
    {"a count with letters after it", "[Terrain]\nSlices = 1xxxx\n", terrainSlices, 10.0,
     "WARNING: [Terrain] Slices = 1xxxx is not a whole number; using the default 10\n"},
    {"a count written in hexadecimal", "[Terrain]\nSlices = 0x10\n", terrainSlices, 10.0,
     "WARNING: [Terrain] Slices = 0x10 is not a whole number; using the default 10\n"},
    {"a count with a word after it", "[Mirv]\nFragments = 3 shells\n", mirvFragments, 5.0,
     "WARNING: [Mirv] Fragments = 3 shells is not a whole number; using the default 5\n"},
    {"a price with a decimal comma", "[Price]\nNukes = 1,5\n", nukePrice, 50.0,
     "WARNING: [Price] Nukes = 1,5 is not a whole number; using the default 50\n"},
    {"a count whose exponent takes it out of range", "[Terrain]\nSlices = 3e7\n", terrainSlices,
     10.0, "WARNING: [Terrain] Slices = 3e7 is outside 2..100000; using the default 10\n"},
    {"a count too large for any number", "[Terrain]\nSlices = 1e999\n", terrainSlices, 10.0,
     "WARNING: [Terrain] Slices = 1e999 is outside 2..100000; using the default 10\n"},
    {"a count without end", "[Mirv]\nFragments = inf\n", mirvFragments, 5.0,
     "WARNING: [Mirv] Fragments = inf is outside 0..1000; using the default 5\n"},
    {"quakes that sink by no number", "[Quake]\nQuakeDropRate = nan\n", quakeDropRate, 0.2,
     "WARNING: [Quake] QuakeDropRate = nan is outside 0..1e+09; using the default 0.2\n"},
    {"quakes that raise the ground without end", "[Quake]\nQuakeDropRate = -inf\n", quakeDropRate,
     0.2, "WARNING: [Quake] QuakeDropRate = -inf is outside 0..1e+09; using the default 0.2\n"},
    {"quakes that raise the ground fast", "[Quake]\nQuakeDropRate = -1e30\n", quakeDropRate, 0.2,
     "WARNING: [Quake] QuakeDropRate = -1e30 is outside 0..1e+09; using the default 0.2\n"},
    {"quakes that only shake", "[Quake]\nQuakeDropRate = 0\n", quakeDropRate, 0.0, ""},
    {"tanks that fall upwards", "[Tank]\nGravity = -5\n", tankGravity, 5.0,
     "WARNING: [Tank] Gravity = -5 is outside 1e-06..1e+09; using the default 5\n"},
    {"tanks wider than the field", "[Tank]\nSize = 20\n", tankSize, 0.25,
     "WARNING: [Tank] Size = 20 is outside 1e-06..10; using the default 0.25\n"},
    {"a red beyond full", "[Colours]\nTank1red = 1.5\n", firstRowRed, 0.0,
     "WARNING: [Colours] Tank1red = 1.5 is outside 0..1; using the default 0\n"},
    {"a red in range", "[Colours]\nTank1red = 0.35\n", firstRowRed, 0.35, ""},
    {"a window too wide", "[Graphics]\nScreenWidth = 100000\nScreenHeight = 480\n", screenWidth,
     640.0,
     "WARNING: [Graphics] ScreenWidth = 100000 is outside 0..16384; using the default 640\n"},
    {"a height too large to make a width from",
     "[Graphics]\nScreenWidth = 0\nScreenHeight = 600000000\n", screenHeight, 480.0,
     "WARNING: [Graphics] ScreenHeight = 600000000 is outside 0..16384; using the default 480\n"},
    {"a width too large to make a height from",
     "[Graphics]\nScreenWidth = 2000000000\nScreenHeight = 0\n", screenWidth, 640.0,
     "WARNING: [Graphics] ScreenWidth = 2000000000 is outside 0..16384; using the default 640\n"},
    {"a negative width", "[Graphics]\nScreenWidth = -1\n", screenWidth, 640.0,
     "WARNING: [Graphics] ScreenWidth = -1 is outside 0..16384; using the default 640\n"},
    {"a height whose width at 4:3 is too wide",
     "[Graphics]\nScreenWidth = 0\nScreenHeight = 16384\n", screenWidth, 640.0,
     "WARNING: A window of 21845 x 16384 pixels is larger than the graphics driver can show "
     "(16384 x 16384); using 640 x 480\n"},
    {"a width made from the height", "[Graphics]\nScreenWidth =\nScreenHeight = 600\n", screenWidth,
     800.0, ""},
};

// Runs the table with one fresh game per case, so a value refused in one case cannot silence or
// alter the next. Each pass goes through the same steps: capture, start, read, end the capture,
// compare, stop.
TEST_F(SettingsRanges, AValueOutsideItsRangeTakesTheDefaultWithOneWarningOneInsideIsKept) {
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        // Capturing has to begin before the game starts, since some classes read their settings
        // during the start and others only when the case's function asks for them.
        testing::internal::CaptureStderr();
        startGame(c.options);
        // Must come before the capture ends, because this read may be the one that writes the
        // warning, and before stopGame, because it uses the running game.
        const double taken = c.taken(*game);
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_NEAR(taken, c.expected, 1e-6);
        if (c.warning.empty()) {
            EXPECT_EQ(countOf(written, "WARNING"), 0) << written;
        } else {
            // The two counts work together. This one proves the exact text appears once, and the
            // next proves there is no further warning with other words, such as one about a second
            // setting.
            EXPECT_EQ(countOf(written, c.warning), 1) << written;
            EXPECT_EQ(countOf(written, "WARNING"), 1) << written;
        }
        stopGame();
    }
}

// The lowest and the highest gun power, as every tank takes them.
struct GunPowerCase {
    const char* name;
    // Only the entries, without their header; the test puts "[Tank]" in front of them.
    std::string tankSection;
    // The values the tank should end up with, not those in the file. When the pair is refused both
    // go back to their defaults, even if one of them was acceptable alone.
    float lowest;
    float highest;
    // Each written once, and no other warning.
    std::vector<std::string> warnings;
};

// Each value is checked against its own range first, and the pair is compared afterwards with
// whatever came out of that. With 50 and -1, the -1 is refused and becomes 20, then 50 is above
// 20, so there are two warnings and the result is 1 and 20. A default takes part in the comparison
// as well: a highest of 0.5 alone is refused against the default lowest of 1. Equal ends are in
// order, and there is no tolerance, so 8.00001 against 8 is refused.
const GunPowerCase kGunPowerCases[] = {
    {"a lowest power above the highest",
     "GunPowerMin = 20\nGunPowerMax = 5\n",
     1.0f,
     20.0f,
     {"WARNING: [Tank] GunPowerMin = 20 is above GunPowerMax = 5; using the defaults 1 and 20\n"}},
    {"a lowest power above the highest by a hair",
     "GunPowerMin = 8.00001\nGunPowerMax = 8\n",
     1.0f,
     20.0f,
     {"WARNING: [Tank] GunPowerMin = 8.00001 is above GunPowerMax = 8; using the defaults 1 and "
      "20\n"}},
    {"a lowest power above the default highest",
     "GunPowerMin = 30\n",
     1.0f,
     20.0f,
     {"WARNING: [Tank] GunPowerMin = 30 is above GunPowerMax = 20; using the defaults 1 and 20\n"}},
    {"a highest power below the default lowest",
     "GunPowerMax = 0.5\n",
     1.0f,
     20.0f,
     {"WARNING: [Tank] GunPowerMin = 1 is above GunPowerMax = 0.5; using the defaults 1 and 20\n"}},
    {"a lowest power above the default that replaced a refused highest",
     "GunPowerMin = 50\nGunPowerMax = -1\n",
     1.0f,
     20.0f,
     {"WARNING: [Tank] GunPowerMax = -1 is outside 1e-06..1e+09; using the default 20\n",
      "WARNING: [Tank] GunPowerMin = 50 is above GunPowerMax = 20; using the defaults 1 and 20\n"}},
    {"one power for every shot", "GunPowerMin = 5\nGunPowerMax = 5\n", 5.0f, 5.0f, {}},
    {"a narrower range in order", "GunPowerMin = 3\nGunPowerMax = 8\n", 3.0f, 8.0f, {}},
};

TEST_F(SettingsRanges, ALowestGunPowerAboveTheHighestPutsBothBackToTheirDefaults) {
    for (const GunPowerCase& c : kGunPowerCases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        startGame("[Tank]\n" + c.tankSection);
        // The new tank reads its gun powers while stderr is still being captured. The reference
        // points into the running game, so it may be used only until stopGame at the end of the
        // pass.
        const cTank& tank = addScriptedPlayer(*game).tank;
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(tank.gunPowerMin, c.lowest);
        EXPECT_FLOAT_EQ(tank.gunPowerMax, c.highest);
        for (const std::string& warning : c.warnings) {
            EXPECT_EQ(countOf(written, warning), 1) << written;
        }
        // Together with the loop above, this rules out extra warnings. For the cases in order the
        // list is empty, the loop does nothing, and this line alone demands silence.
        EXPECT_EQ(countOf(written, "WARNING"), static_cast<int>(c.warnings.size())) << written;
        stopGame();
    }
}

// Repeats the reads within a single game, unlike the tables above, which start a new one each
// time. A setting that has already been named must go on giving its default without being named
// again.
TEST_F(SettingsRanges, ARefusedValueOrPairIsNamedOnceHoweverOftenItIsRead) {
    testing::internal::CaptureStderr();
    startGame(
        "[Terrain]\nWidth = -3\nSlices = 1xxxx\n"
        "[Tank]\nBoost = nan\nGunPowerMin = 9\nGunPowerMax = 8\n");
    // Each round reads the terrain section twice and creates another tank, so the width is read
    // six times here and the tank's entries three times, in addition to whatever the start has
    // read.
    for (int round = 0; round < 3; ++round) {
        EXPECT_FLOAT_EQ(cTerrain::readSettings(game->settings).width, 11.0f);
        EXPECT_EQ(cTerrain::readSettings(game->settings).slices, 10);
        const cTank& tank = addScriptedPlayer(*game).tank;
        EXPECT_FLOAT_EQ(tank.boost, 7.0f);
        EXPECT_FLOAT_EQ(tank.gunPowerMin, 1.0f);
        EXPECT_FLOAT_EQ(tank.gunPowerMax, 20.0f);
    }
    const std::string written = testing::internal::GetCapturedStderr();
    // These look for the opening of each message only, up to the refused value, so the wording
    // after it can change without breaking this test. The ranges and defaults in the text are
    // checked by the tables.
    EXPECT_EQ(countOf(written, "[Terrain] Width = -3"), 1) << written;
    EXPECT_EQ(countOf(written, "[Terrain] Slices = 1xxxx"), 1) << written;
    EXPECT_EQ(countOf(written, "[Tank] Boost = nan"), 1) << written;
    EXPECT_EQ(countOf(written, "[Tank] GunPowerMin = 9 is above GunPowerMax = 8"), 1) << written;
}

// The classes read at start-up, each with a value beyond its range.
TEST_F(SettingsRanges, EveryClassReadAtStartUpTakesItsDefaultsForValuesOutOfRange) {
    // The capture closes straight after the start, with no player or menu made in between, so a
    // class that put off its reading would be missed by the count at the end.
    testing::internal::CaptureStderr();
    startGame(
        "[Effects]\nBlastFadeRate = 0\nTrailFadeRate = inf\n"
        "[Shell]\nDamage = -5\n[Nuke]\nBlastSize = nan\n[Price]\nNukes = -20\n"
        "[Mirv]\nFragments = 5000\n[Missile]\nSpeed = -1\n[MachineGun]\nCooldownTime = 0\n");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(cBlast::settings.blastFadeRate, 0.1f);
    EXPECT_FLOAT_EQ(cTrail::settings.trailFadeRate, 0.2f);
    EXPECT_FLOAT_EQ(cShellWeapon::settings.damage, 40.0f);
    EXPECT_FLOAT_EQ(cNukeWeapon::settings.blastSize, 3.0f);
    EXPECT_EQ(cNukeWeapon::settings.price, 50);
    EXPECT_EQ(cMirv::settings.fragments, 5);
    EXPECT_FLOAT_EQ(cMissile::settings.speed, 9.0f);
    EXPECT_FLOAT_EQ(cMachineGunWeapon::settings.cooldownTime, 0.1f);
    // One for each of the eight entries above. The settings are static and could still hold
    // defaults from an earlier game, so the values alone would not show that this start read the
    // file; the eight warnings do. Adding an entry above means raising this number.
    EXPECT_EQ(countOf(written, "WARNING"), 8) << written;
}

// Covers the defaults themselves: one that lay outside its own range, or a default pair out of
// order, would have to show up here as a warning.
TEST_F(SettingsRanges, AMissingFileWarnsOfNothing) {
    testing::internal::CaptureStderr();
    startGame();
    addScriptedPlayer(*game);
    cTerrain::readSettings(game->settings);
    cPlayerMenu menu(game.get());
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(written, "WARNING"), 0) << written;
}

// Asks every class that reads the settings file for its values, so that
// each entry is read at least once: the weapons, effects and quakes read
// theirs when the game starts, the others when first asked.
void readEverySetting(cGameCore& game) {
    // The result is dropped on purpose. Reading is what makes a bad entry write its warning, and
    // the callers look only at the captured text.
    cTerrain::readSettings(game.settings);
    addScriptedPlayer(game);
    // The menus are named variables, so both exist until the function returns and are gone before
    // the caller can stop the game they point to.
    cPlayerMenu selection(&game);
    cShopMenu shop(&game);
}

// Returns the whole file as one string. If the file cannot be opened the result is empty and no
// error is raised, so a caller has to check that it got something before trusting a test that
// expects silence.
std::string shippedOptions() {
    std::ifstream file(TALLOWMERE_SOURCE_DIR "/conf/options.ini");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(SettingsRanges, TheShippedFileWarnsOfNothing) {
    const std::string shipped = shippedOptions();
    // Without this, an unreadable file would give empty options and the test would pass for
    // nothing. It stands before the capture because a failed ASSERT leaves the test at once, and
    // the capture would then stay open for the tests that follow.
    ASSERT_NE(shipped.find("[Terrain]"), std::string::npos);
    testing::internal::CaptureStderr();
    startGame(shipped);
    readEverySetting(*game);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(written, "WARNING"), 0) << written;
}

// An entry of the shipped file with the range its comment names.
struct CommentedRange {
    // The fields below are kept as text so that an end can be written back into an options file
    // exactly as the shipped comment spells it, and then be found in the warning that quotes it.
    std::string section;
    std::string key;
    std::string least;
    std::string most;
    bool whole = false;  // a count or a price, read as a whole number
};

std::vector<CommentedRange> shippedRanges() {
    // "(range 0 to 1e9, ...", "(range above 0, up to 1e9, ..."
    const std::regex rangeComment(R"(\(range (above 0, up to|([^ ]+) to) ([^ ,;)]+))");
    // The whole line has to be a header: a trailing space or a comment after the bracket would
    // stop it from matching, and the entries below would be filed under the section before.
    const std::regex section(R"(^\[(\w+)\]$)");
    // Wants exactly one space on each side of the equals sign. An entry laid out differently is
    // passed over silently, which only the minimum count in the test can reveal.
    const std::regex entry(R"(^(\w+) = (.*)$)");
    std::vector<CommentedRange> ranges;
    std::istringstream lines(shippedOptions());
    std::string line;
    std::string currentSection;
    std::smatch range;
    bool ranged = false;
    std::smatch found;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, found, section)) {
            // Stays in force for the entries that follow until the next header.
            currentSection = found[1];
        } else if (line.rfind("#", 0) == 0) {
            // Set anew by each comment line, so a later comment line without a range cancels an
            // earlier one. A range has to be in the last comment line before its entry; a blank
            // line in between does no harm, as it matches none of the branches.
            ranged = std::regex_search(line, found, rangeComment);
            if (ranged) {
                range = found;
            }
        } else if (std::regex_match(line, found, entry) && ranged) {
            const std::string least = range[2].matched ? range[2].str() : "0.000001";
            const std::string most = range[3];
            // A setting counts as whole only if its shipped value has no dot and neither end has a
            // dot or an "e". A value of 5 with ends 0 and 1000 is whole; an end written 1e9 makes
            // it decimal even where the value has no fraction.
            const bool whole = found[2].str().find('.') == std::string::npos &&
                               least.find_first_of(".e") == std::string::npos &&
                               most.find_first_of(".e") == std::string::npos;
            ranges.push_back({currentSection, found[1], least, most, whole});
            // One comment serves one entry. A second entry directly under the first needs a range
            // comment of its own to be listed.
            ranged = false;
        }
    }
    return ranges;
}

// For a count this is one less, so 2 gives "1" and 0 gives "-1". Otherwise the end is scaled by
// 0.999, except that zero would stay zero and becomes -0.001 instead. Scaling moves a negative end
// up into the range, so decimal ranges must start at zero or above.
std::string justBelow(const CommentedRange& range) {
    const double least = std::stod(range.least);
    if (range.whole) {
        return std::to_string(static_cast<long long>(least) - 1);
    }
    // A stream and not std::to_string, which prints six decimals: 0.000001 * 0.999 would be
    // rounded back to "0.000001", the very end it should miss. The stream keeps six significant
    // digits and writes 9.99e-07.
    std::ostringstream text;
    text << (least == 0.0 ? -0.001 : least * 0.999);
    return text.str();
}

// A count goes up by one, 1000 to "1001", because a fraction would be refused as not whole and
// give a different message. A decimal end grows by a thousandth, 10 to "10.01", which survives the
// stream's six digits. The end must be above zero, or scaling would not raise it.
std::string justAbove(const CommentedRange& range) {
    const double most = std::stod(range.most);
    if (range.whole) {
        return std::to_string(static_cast<long long>(most) + 1);
    }
    std::ostringstream text;
    text << most * 1.001;
    return text.str();
}

// Every entry of the shipped file at one end of its range, or just past it.
std::string optionsWith(const std::vector<CommentedRange>& ranges,
                        const std::function<std::string(const CommentedRange&)>& valueOf) {
    std::string options;
    std::string section;
    for (const CommentedRange& range : ranges) {
        // A header is written only when the section changes, which relies on the entries of a
        // section standing together, as they do when taken from the file in order.
        if (range.section != section) {
            section = range.section;
            options += "[" + section + "]\n";
        }
        options += range.key + " = " + valueOf(range) + "\n";
    }
    return options;
}

// The comments of the shipped file tell the truth: both ends of each range
// are taken without a word, and a value just past either end is named.
TEST_F(SettingsRanges, EachRangeTheShippedFileNamesIsTheOneTheGameKeeps) {
    const std::vector<CommentedRange> ranges = shippedRanges();
    // An empty list would make every later check compare nought with nought and pass. The floor
    // also notices when a change in the file's layout stops many entries from being recognised.
    ASSERT_GE(ranges.size(), 60u);
    // A window as large as the driver shows would take a gigabyte of the test
    // display; the window sizes keep their shipped values at the upper end.
    const auto mostUnlessWindow = [](const CommentedRange& range) {
        // Goes by section, so each [Graphics] entry in the list gets 0 here, the frame limit as
        // well as the window sizes. A new entry in that section must accept 0, or this run will
        // warn.
        return range.section == "Graphics" ? std::string("0") : range.most;
    };
    struct End {
        const char* name;
        std::function<std::string(const CommentedRange&)> valueOf;
        // Whether each entry must be refused, or none at all.
        bool warns;
    };
    // All entries move to the same end together. Where two settings form a pair, such as the gun
    // powers, the accepted ends must leave them in order, since a warning about the pair would
    // break the demand for silence.
    const End ends[] = {
        {"the least values", [](const CommentedRange& range) { return range.least; }, false},
        {"the largest values", mostUnlessWindow, false},
        {"just below the least", justBelow, true},
        {"just above the largest", justAbove, true},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        testing::internal::CaptureStderr();
        startGame(optionsWith(ranges, end.valueOf));
        // Starting the game is not enough: the terrain, tank and menu entries would not all be
        // read, and their missing warnings would make the count below fall short.
        readEverySetting(*game);
        const std::string written = testing::internal::GetCapturedStderr();
        // Stopped before the checks, which need only the captured text, because the continue below
        // would otherwise skip it and leave the game running into the next pass.
        stopGame();
        if (!end.warns) {
            EXPECT_EQ(countOf(written, "WARNING"), 0) << written;
            continue;
        }
        EXPECT_EQ(countOf(written, "WARNING"), static_cast<int>(ranges.size())) << written;
        for (const CommentedRange& range : ranges) {
            // Calls valueOf a second time, so it must give the same text for the same range as it
            // did for the options. Ending on " is outside " makes the quoted value match in full
            // and accepts only a refusal by range, not one for being no whole number.
            const std::string named = "WARNING: [" + range.section + "] " + range.key + " = " +
                                      end.valueOf(range) + " is outside ";
            EXPECT_EQ(countOf(written, named), 1) << named;
        }
    }
}

}  // namespace
