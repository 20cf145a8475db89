// Every class-wide settings value the game object reads at start-up, kept
// while a test runs and put back when it ends: a test that starts a game on
// options of its own leaves the next test the values it found. A class that
// gains shared settings belongs here as well as in the game object's list.
#pragma once

#include "entities/blast.h"
#include "entities/mirv.h"
#include "entities/missile.h"
#include "entities/quake.h"
#include "entities/trail.h"
#include "support/scopedsettings.h"
#include "weapons/machinegunweapon.h"
#include "weapons/mirvweapon.h"
#include "weapons/missileweapon.h"
#include "weapons/nukeweapon.h"
#include "weapons/shellweapon.h"

class ScopedClassSettings {
private:
    ScopedSettings<ShellWeaponSettings> shellWeapon{cShellWeapon::settings};
    ScopedSettings<NukeWeaponSettings> nukeWeapon{cNukeWeapon::settings};
    ScopedSettings<MissileSettings> missile{cMissile::settings};
    ScopedSettings<MissileWeaponSettings> missileWeapon{cMissileWeapon::settings};
    ScopedSettings<TrailSettings> trail{cTrail::settings};
    ScopedSettings<BlastSettings> blast{cBlast::settings};
    ScopedSettings<MirvSettings> mirv{cMirv::settings};
    ScopedSettings<MirvWeaponSettings> mirvWeapon{cMirvWeapon::settings};
    ScopedSettings<MachineGunWeaponSettings> machineGunWeapon{cMachineGunWeapon::settings};
    ScopedSettings<QuakeSettings> quake{cQuake::settings};
};
