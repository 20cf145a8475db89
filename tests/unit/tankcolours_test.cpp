// The shipped tank colours stay apart from each other and from the sky and the
// ground, for normal vision and for the three full colour-vision deficiencies.
// Colours are measured as the player sees them: the 0..1 values the game hands
// to OpenGL are sRGB; a deficiency is simulated on linear RGB with the matrices
// of Machado, Oliveira and Fernandes (2009); differences are CIEDE2000.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "battlefield/terrain.h"
#include "platform/inifile.h"

namespace {

using tColour = std::array<double, 3>;
using tMatrix = std::array<tColour, 3>;

struct Lab {
    double lightness = 0.0;
    double a = 0.0;
    double b = 0.0;
};

struct Vision {
    const char* name;
    tMatrix matrix;
    double closestPair;  // the least difference any two tanks may show
};

constexpr int kPlayers = 8;
constexpr double kClosestToBackground = 15.0;

constexpr tMatrix kIdentity = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

// A matrix row gives one output channel from linear red, green and blue. The rows sum to 1 within
// about 1e-6, which is what keeps greys grey. The order matters: the merging test picks its
// entries by index and takes entry 0 as normal vision.
const Vision kVisions[] = {
    {"normal vision", kIdentity, 20.0},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}},
     12.0},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}},
     12.0},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}},
     12.0},
};

tColour fromTerrain(const TerrainColour& colour) {
    return {colour.red, colour.green, colour.blue};
}

// The sRGB curve is a straight line near black and a power above it; 0.5 on the screen is about
// 0.214 in linear light.
double decodeSrgb(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Inverse of decodeSrgb; its threshold is the other's divided by 12.92, 0.04045 / 12.92 =
// 0.0031308, so the two switch branch at the same colour.
double encodeSrgb(double value) {
    return value <= 0.0031308 ? 12.92 * value : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
}

// Decodes, applies the matrix to linear light and encodes again, because the result must be an
// sRGB colour like the input: toLab decodes it once more.
tColour asSeenWith(const tColour& colour, const tMatrix& matrix) {
    tColour linear{};
    for (int i = 0; i < 3; ++i) {
        linear[i] = decodeSrgb(colour[i]);
    }
    tColour seen{};
    for (int row = 0; row < 3; ++row) {
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            sum += matrix[row][i] * linear[i];
        }
        // A simulated colour can fall outside the screen's range; the screen clips it.
        seen[row] = encodeSrgb(std::clamp(sum, 0.0, 1.0));
    }
    return seen;
}

// CIE L*a*b* of an sRGB colour, relative to the D65 white.
Lab toLab(const tColour& colour) {
    const double r = decodeSrgb(colour[0]);
    const double g = decodeSrgb(colour[1]);
    const double b = decodeSrgb(colour[2]);
    // Dividing by the white point makes x, y and z come to 1 for white, as 0.4124564 + 0.3575761 +
    // 0.1804375 = 0.95047 shows for x. White thus gets lightness 100 with a and b at 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    // The cube root is too steep near 0, so a line takes over up to kEpsilon; both give 6/29 at
    // the join. Black yields f = 16/116 on the three axes, hence lightness 116 * 16/116 - 16 = 0.
    const auto f = [](double t) {
        return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The share of chroma by which a* is stretched so that greys and near-greys
// are not over-weighted; also the rotation term's weight.
double chromaWeight(double chroma) {
    // Rises from 0 for a grey through sqrt(1/2), about 0.71, at chroma 25 towards 1. The constant
    // 25^7 keeps the divisor above 0 when the chroma is 0.
    const double c7 = std::pow(chroma, 7.0);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7.0)));
}

// Hue in degrees from 0 to 360: atan2 answers -180..180, so a = 0, b = -2.5 gives -90 and becomes
// 270. A grey has no hue and is given 0, which ciede2000 relies on for its mean hue.
double hueAngle(double a, double b) {
    if (a == 0.0 && b == 0.0) {
        return 0.0;
    }
    const double h = degrees(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
}

// CIEDE2000 with the reference conditions (kL = kC = kH = 1), as laid out by
// Sharma, Wu and Dalal (2005).
double ciede2000(const Lab& one, const Lab& other) {
    const double meanChroma = (std::hypot(one.a, one.b) + std::hypot(other.a, other.b)) / 2.0;
    // Between 1 and 1.5, the latter for two greys. Just the a axis is stretched, so chroma and hue
    // have to be worked out afresh from a1 and a2.
    const double stretch = 1.0 + 0.5 * (1.0 - chromaWeight(meanChroma));
    const double a1 = one.a * stretch;
    const double a2 = other.a * stretch;
    const double c1 = std::hypot(a1, one.b);
    const double c2 = std::hypot(a2, other.b);
    const double h1 = hueAngle(a1, one.b);
    const double h2 = hueAngle(a2, other.b);
    const bool bothChromatic = c1 * c2 != 0.0;

    double hueStep = 0.0;
    if (bothChromatic) {
        // Take the short way round the circle: from 10 to 350 degrees the plain difference is 340,
        // which becomes -20.
        hueStep = h2 - h1;
        if (hueStep > 180.0) {
            hueStep -= 360.0;
        } else if (hueStep < -180.0) {
            hueStep += 360.0;
        }
    }
    const double deltaL = other.lightness - one.lightness;
    const double deltaC = c2 - c1;
    const double deltaH = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(hueStep / 2.0));

    const double meanL = (one.lightness + other.lightness) / 2.0;
    const double meanC = (c1 + c2) / 2.0;
    // With a grey involved the sum stays unhalved: the grey adds 0, so the mean is the other
    // colour's own hue.
    double meanH = h1 + h2;
    if (bothChromatic) {
        if (std::abs(h1 - h2) <= 180.0) {
            meanH /= 2.0;
        } else {
            // The hues lie on either side of 0, where a plain average points the opposite way: 10
            // and 330 average to 170, but (340 + 360) / 2 = 350 lies between them. Sums from 360
            // up turn back instead, 350 and 30 giving 10.
            meanH = meanH < 360.0 ? (meanH + 360.0) / 2.0 : (meanH - 360.0) / 2.0;
        }
    }
    const double t =
        1.0 - 0.17 * std::cos(radians(meanH - 30.0)) + 0.24 * std::cos(radians(2.0 * meanH)) +
        0.32 * std::cos(radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(radians(4.0 * meanH - 63.0));
    const double lightFromMid = (meanL - 50.0) * (meanL - 50.0);
    const double scaleL = 1.0 + 0.015 * lightFromMid / std::sqrt(20.0 + lightFromMid);
    const double scaleC = 1.0 + 0.045 * meanC;
    const double scaleH = 1.0 + 0.015 * meanC * t;
    // A bell over the hues, 60 at hue 275 and about 22 at 25 degrees to either side, which
    // confines the rotation term to the blues.
    const double blueTurn = 60.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double rotation = -2.0 * chromaWeight(meanC) * std::sin(radians(blueTurn));

    const double l = deltaL / scaleL;
    const double c = deltaC / scaleC;
    const double h = deltaH / scaleH;
    // The rotation is at most 0 and stays above -2, so a chroma step and a hue step of the same
    // sign reduce the sum, yet it cannot fall below 0 under the root.
    return std::sqrt(l * l + c * c + h * h + rotation * c * h);
}

double differenceSeenWith(const tColour& one, const tColour& other, const Vision& vision) {
    return ciede2000(toLab(asSeenWith(one, vision.matrix)),
                     toLab(asSeenWith(other, vision.matrix)));
}

std::string describe(const tColour& colour) {
    char text[64];
    snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", colour[0], colour[1], colour[2]);
    return text;
}

std::string rounded(double difference) {
    char text[32];
    snprintf(text, sizeof text, "%.2f", difference);
    return text;
}

// Loaded on the first call and shared by the tests after that. The folder is a string literal
// joined to the file name at compile time.
const cIniFile& shippedSettings() {
    static const cIniFile settings(TALLOWMERE_SOURCE_DIR "/conf/options.ini");
    return settings;
}

std::string colourKey(int player, const char* channel) {
    return "Tank" + std::to_string(player) + channel;
}

// Player 1 first; each colour read the way the player selection reads it.
std::vector<tColour> shippedTankColours() {
    std::vector<tColour> colours;
    for (int player = 1; player <= kPlayers; ++player) {
        tColour colour{};
        int channel = 0;
        // The list order fills red, green and blue in turn under keys such as Tank1red. With 0.0f
        // as the fallback a missing key would measure as a dark channel here; the test of the
        // shipped file reports it by name.
        for (const char* name : {"red", "green", "blue"}) {
            colour[channel++] =
                shippedSettings().getFloat("Colours", colourKey(player, name), 0.0f);
        }
        colours.push_back(colour);
    }
    return colours;
}

// Every colour the ground of a fresh landscape is painted in.
std::vector<tColour> groundColours() {
    const cTerrain terrain(TerrainSettings{}, 1234.0);
    // A colour shared by several corners is kept once, which saves measuring it again against the
    // tanks. Tuples bring the ordering that the set needs.
    std::set<std::tuple<float, float, float>> found;
    for (const auto& slice : terrain.slices) {
        for (const TerrainSegment& segment : slice) {
            for (const TerrainColour& corner :
                 {segment.colourTopLeft, segment.colourTopRight, segment.colourBottomLeft,
                  segment.colourBottomRight}) {
                found.insert({corner.red, corner.green, corner.blue});
            }
        }
    }
    std::vector<tColour> colours;
    for (const auto& [red, green, blue] : found) {
        colours.push_back({red, green, blue});
    }
    return colours;
}

struct PublishedPair {
    Lab one;
    Lab other;
    double difference;
};

// From the test data that Sharma, Wu and Dalal publish with the formula; they
// reach the blue rotation, greys, the mean hue on either side of its wrap-round
// and a large difference, the places where an implementation usually slips.
const PublishedPair kPublishedPairs[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
    {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
    {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
    {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(TankColours, DifferenceFormulaMatchesThePublishedPairs) {
    for (const PublishedPair& pair : kPublishedPairs) {
        SCOPED_TRACE(testing::Message() << "expected " << pair.difference);
        // The published figures have four decimals, so half a unit of the last one is allowed.
        // Both orders are checked because swapping the colours flips deltaC and deltaH together
        // and must leave the result alone.
        EXPECT_NEAR(ciede2000(pair.one, pair.other), pair.difference, 5e-5);
        EXPECT_NEAR(ciede2000(pair.other, pair.one), pair.difference, 5e-5);
    }
}

TEST(TankColours, ScreenColoursConvertToTheirKnownLabValues) {
    struct Case {
        tColour colour;
        Lab expected;
    };
    const Case cases[] = {
        {{1.0, 1.0, 1.0}, {100.0, 0.0, 0.0}},
        {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {{1.0, 0.0, 0.0}, {53.2408, 80.0925, 67.2032}},
        {{0.0, 0.0, 1.0}, {32.2970, 79.1875, -107.8602}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(describe(test.colour));
        const Lab lab = toLab(test.colour);
        EXPECT_NEAR(lab.lightness, test.expected.lightness, 0.01);
        EXPECT_NEAR(lab.a, test.expected.a, 0.01);
        EXPECT_NEAR(lab.b, test.expected.b, 0.01);
    }
}

TEST(TankColours, EverySimulationKeepsGreysGrey) {
    for (const Vision& vision : kVisions) {
        for (double level : {0.0, 0.25, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message() << vision.name << ", grey " << level);
            // A matrix with rows and columns swapped fails here: protanopia's first column sums to
            // about 0.26 instead of 1.
            const tColour seen = asSeenWith({level, level, level}, vision.matrix);
            for (double channel : seen) {
                EXPECT_NEAR(channel, level, 1e-5);
            }
        }
    }
}

TEST(TankColours, ASimulatedDeficiencyMergesColoursItCannotTellApart) {
    // Red and green are the classic confusion of protanopia and deuteranopia;
    // blue and green that of tritanopia. Each must shrink a great deal under its
    // own deficiency, or the matrices are not doing their work.
    struct Case {
        int vision;
        tColour one;
        tColour other;
    };
    const Case cases[] = {
        {1, {0.8, 0.3, 0.2}, {0.45, 0.5, 0.1}},
        {2, {0.8, 0.3, 0.2}, {0.45, 0.5, 0.1}},
        {3, {0.0, 0.6, 0.9}, {0.2, 0.7, 0.5}},
    };
    for (const Case& test : cases) {
        const Vision& vision = kVisions[test.vision];
        SCOPED_TRACE(vision.name);
        EXPECT_LT(differenceSeenWith(test.one, test.other, vision),
                  0.5 * differenceSeenWith(test.one, test.other, kVisions[0]));
    }
}

TEST(TankColours, EveryPlayerHasAColourInTheShippedFile) {
    for (int player = 1; player <= kPlayers; ++player) {
        for (const char* channel : {"red", "green", "blue"}) {
            const std::string key = colourKey(player, channel);
            SCOPED_TRACE(key);
            // Stops the test at a missing key. The fallback of -1 below lies outside 0..1, so it
            // cannot pass as a valid channel.
            ASSERT_NE(shippedSettings().find("Colours", key), nullptr);
            const float value = shippedSettings().getFloat("Colours", key, -1.0f);
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f);
        }
    }
}

TEST(TankColours, NoTwoTanksLookAlikeToAnyPlayer) {
    const std::vector<tColour> tanks = shippedTankColours();
    for (const Vision& vision : kVisions) {
        for (int i = 0; i < kPlayers; ++i) {
            // Starting at i + 1 takes each pair once, 28 pairs per vision. EXPECT instead of
            // ASSERT lets one run list every pair that is too close.
            for (int j = i + 1; j < kPlayers; ++j) {
                const double difference = differenceSeenWith(tanks[i], tanks[j], vision);
                EXPECT_GE(difference, vision.closestPair)
                    << "players " << i + 1 << " and " << j + 1 << " under " << vision.name << ": "
                    << describe(tanks[i]) << " and " << describe(tanks[j]) << " differ by only "
                    << rounded(difference);
            }
        }
    }
}

TEST(TankColours, EveryTankStandsOutAgainstTheSkyAndTheGround) {
    const std::vector<tColour> tanks = shippedTankColours();
    std::vector<tColour> backgrounds = groundColours();
    // With no ground colours the loop below would test the two sky colours and pass without having
    // looked at the ground.
    ASSERT_FALSE(backgrounds.empty());
    backgrounds.push_back(fromTerrain(cTerrain::kSkyTopColour));
    backgrounds.push_back(fromTerrain(cTerrain::kSkyBottomColour));
    for (const Vision& vision : kVisions) {
        for (int i = 0; i < kPlayers; ++i) {
            for (const tColour& background : backgrounds) {
                const double difference = differenceSeenWith(tanks[i], background, vision);
                EXPECT_GE(difference, kClosestToBackground)
                    << "player " << i + 1 << " " << describe(tanks[i]) << " against "
                    << describe(background) << " under " << vision.name << " differs by only "
                    << rounded(difference);
            }
        }
    }
}

}  // namespace
