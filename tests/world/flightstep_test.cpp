// One frame's step of a projectile's flight in a stand-in round: flat ground
// at height 0 across the field from x = -10 to 10, one tank at x = 5 and
// another at x = 8. Every projectile asks this step what its path met.
#include "entities/flightstep.h"

#include <gtest/gtest.h>

#include <vector>

#include "entities/worldconstants.h"
#include "world/listeningplayer.h"
#include "world/standinworld.h"

namespace {

using Contact = FlightStep::Contact;

constexpr float kFirstTankX = 5.0f;
constexpr float kSecondTankX = 8.0f;
constexpr float kPointTolerance = 1e-3f;

struct StepCase {
    const char* rule;
    float fromX;
    float fromY;
    float toX;
    float toY;
    Contact contact;
    float x;  // the point the step answers
    float y;
    int tank;
};

class FlightStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Player order, which decides between two tanks on one path: first is index 0 and second
        // index 1. The list holds plain pointers to the fixture's own members.
        world.players = {&first, &second};
        for (cPlayer* player : world.players) {
            player->newRound();
            player->tank.newRound();
        }
        first.tank.placeAt(kFirstTankX);
        second.tank.placeAt(kSecondTankX);
    }

    // Declared before the players because they are given its address while being built; members
    // are destroyed in reverse, so the world also outlives them.
    cStandInWorld world;
    cListeningPlayer first{&world, 0};
    cListeningPlayer second{&world, 1};
};

// Ground answers the crossing: from (-5, 1) to (-4, -1) the height reaches 0 halfway, at x = -4.5.
// A step that leaves the field, strikes a tank or meets nothing answers its own end unchanged. The
// overlapping cases fix the order: the step to (10.5, -1) ends below the ground too and still
// counts as leaving, and the one from 9.5 back to 3 passes x = 8 first yet strikes player 0 at x =
// 5.
TEST_F(FlightStepTest, AStepMeetsTheSidesFirstThenTheGroundThenTheFirstTankInPlayerOrder) {
    const std::vector<StepCase> cases = {
        {"a step that ends in the air meets nothing", -5.0f, 2.0f, -4.0f, 3.0f, Contact::nothing,
         -4.0f, 3.0f, kNoTank},
        {"nothing limits the height", 0.0f, 50.0f, 1.0f, 60.0f, Contact::nothing, 1.0f, 60.0f,
         kNoTank},
        {"a step past the right edge has left the field", 9.5f, 2.0f, 10.5f, 2.0f,
         Contact::leftField, 10.5f, 2.0f, kNoTank},
        {"a step past the left edge has left the field", -9.5f, 2.0f, -10.2f, 1.0f,
         Contact::leftField, -10.2f, 1.0f, kNoTank},
        {"a step that ends exactly on the edge has left too", 9.0f, 2.0f, 10.0f, 2.0f,
         Contact::leftField, 10.0f, 2.0f, kNoTank},
        {"leaving counts before the ground on the way out", 9.5f, 1.0f, 10.5f, -1.0f,
         Contact::leftField, 10.5f, -1.0f, kNoTank},
        {"a step into the ground stops where it meets it", -5.0f, 1.0f, -4.0f, -1.0f,
         Contact::ground, -4.5f, 0.0f, kNoTank},
        {"a step down through a tank into the ground meets the ground", kFirstTankX, 1.0f,
         kFirstTankX, -1.0f, Contact::ground, kFirstTankX, 0.0f, kNoTank},
        {"a step through a tank strikes it and answers the step's end", 4.0f, 0.1f, 6.0f, 0.1f,
         Contact::tank, 6.0f, 0.1f, 0},
        {"the second player's tank is struck as well", 7.0f, 0.1f, 9.0f, 0.1f, Contact::tank, 9.0f,
         0.1f, 1},
        {"of two tanks in the way the first in player order is struck", 9.5f, 0.1f, 3.0f, 0.1f,
         Contact::tank, 3.0f, 0.1f, 0},
        {"a step of no length crosses no tank", kFirstTankX, 0.1f, kFirstTankX, 0.1f,
         Contact::nothing, kFirstTankX, 0.1f, kNoTank},
    };
    for (const StepCase& expected : cases) {
        SCOPED_TRACE(expected.rule);
        const FlightStep step =
            stepFlight(world, expected.fromX, expected.fromY, expected.toX, expected.toY);
        EXPECT_EQ(step.contact, expected.contact);
        EXPECT_NEAR(step.x, expected.x, kPointTolerance);
        EXPECT_NEAR(step.y, expected.y, kPointTolerance);
        EXPECT_EQ(step.tank, expected.tank);
    }
}

// Asking is all the step does: the ground keeps no mark and no tank is hurt.
TEST_F(FlightStepTest, AStepChangesNothingInTheRound) {
    // One step through the first tank and one into the ground, both taken from the table above, so
    // both kinds of contact happen before the round is checked.
    stepFlight(world, 4.0f, 0.1f, 6.0f, 0.1f);
    stepFlight(world, -5.0f, 1.0f, -4.0f, -1.0f);

    EXPECT_EQ(first.tank.health, cTank::kFullHealth);
    // Looks at the meeting point, x = -4.5. The bedrock was laid at exactly 0, so an exact
    // comparison holds unless something dug there.
    EXPECT_EQ(world.terrain->surfaceBelow(-4.5f, 1.0f), 0.0f);
    EXPECT_TRUE(world.explosions.empty());
    EXPECT_TRUE(world.entities.empty());
}

}  // namespace
