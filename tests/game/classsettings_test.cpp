// The class-wide settings a game reads at start-up are lent to a test only:
// once the test's guard goes, every class has the values it had before, so
// that the next test finds them whatever order the tests run in.
#include "classsettings.h"

#include <gtest/gtest.h>

#include "gamefixture.h"

namespace {

// One value of every class read at start-up, none of them its default.
constexpr const char* kEveryClassChanged =
    "[Shell]\nDamage = 35\n[Nuke]\nBlastSize = 2\n[Missile]\nFuel = 1\nBlastSize = 0.5\n"
    "[Effects]\nTrailFadeRate = 0.4\nBlastFadeRate = 0.3\n"
    "[Mirv]\nFragments = 7\nBlastSize = 0.4\n[MachineGun]\nSpeed = 30\n"
    "[Quake]\nTimeTillFirstQuake = 12\n";

TEST_F(GameTest, WhatAGameReadAtStartUpIsPutBackOnceTheGuardGoes) {
    {
        const ScopedClassSettings kept;
        startGame(kEveryClassChanged);
        EXPECT_FLOAT_EQ(cShellWeapon::settings.damage, 35.0f);
        EXPECT_FLOAT_EQ(cNukeWeapon::settings.blastSize, 2.0f);
        EXPECT_FLOAT_EQ(cMissile::settings.fuel, 1.0f);
        EXPECT_FLOAT_EQ(cMissileWeapon::settings.blastSize, 0.5f);
        EXPECT_FLOAT_EQ(cTrail::settings.trailFadeRate, 0.4f);
        EXPECT_FLOAT_EQ(cBlast::settings.blastFadeRate, 0.3f);
        EXPECT_EQ(cMirv::settings.fragments, 7);
        EXPECT_FLOAT_EQ(cMirvWeapon::settings.blastSize, 0.4f);
        EXPECT_FLOAT_EQ(cMachineGunWeapon::settings.speed, 30.0f);
        EXPECT_FLOAT_EQ(cQuake::settings.timeTillFirstQuake, 12.0f);
        stopGame();
    }
    // Every test leaves the defaults behind, so this one began on them too.
    EXPECT_FLOAT_EQ(cShellWeapon::settings.damage, 40.0f);
    EXPECT_FLOAT_EQ(cNukeWeapon::settings.blastSize, 3.0f);
    EXPECT_FLOAT_EQ(cMissile::settings.fuel, 3.0f);
    EXPECT_FLOAT_EQ(cMissileWeapon::settings.blastSize, 0.3f);
    EXPECT_FLOAT_EQ(cTrail::settings.trailFadeRate, 0.2f);
    EXPECT_FLOAT_EQ(cBlast::settings.blastFadeRate, 0.1f);
    EXPECT_EQ(cMirv::settings.fragments, 5);
    EXPECT_FLOAT_EQ(cMirvWeapon::settings.blastSize, 0.3f);
    EXPECT_FLOAT_EQ(cMachineGunWeapon::settings.speed, 25.0f);
    EXPECT_FLOAT_EQ(cQuake::settings.timeTillFirstQuake, 90.0f);
}

}  // namespace
