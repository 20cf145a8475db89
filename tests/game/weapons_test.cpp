// The shell weapon and the nuke: when a press fires, what a shot puts into
// the world, the cooldown, the nukes running out, the settings they read and
// the icons they show, driven by hand on a scripted player's tank.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battlefield/handbuiltground.h"
#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/shell.h"
#include "entities/soundentity.h"
#include "entities/trail.h"
#include "gamefixture.h"
#include "platform/assetslots.h"
#include "platform/inifile.h"
#include "platform/inputlayouts.h"
#include "roundsupport.h"
#include "soundrecording.h"
#include "support/scratchfolder.h"
#include "weapons/nukeweapon.h"
#include "weapons/shellweapon.h"

namespace {

constexpr float kGroundLevel = -2.0f;
constexpr float kTolerance = 1e-5f;

// The screen mode is a constructor parameter so that the same fixture can also be wrapped by
// Windowed for the tests that read pixels or look at a shot in a real window; a plain TEST_F runs
// headless.
class WeaponTest : public GameTest {
protected:
    explicit WeaponTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}
    // startGame comes first because each later step works on the game it creates. The options text
    // has to go in here, before the player is added, since the weapons take their settings when
    // they are built. Until this has run, player is null and the weapon accessors below must not
    // be used.
    void begin(const std::string& options = "") {
        startGame(options);
        layFlatGround(*game, kGroundLevel);
        game->mode = GameMode::RoundPlay;
        player = &addScriptedPlayer(*game);
        player->tank.placeAt(0.0f);
        game->tanksAlive = 1;
    }

    cWeapon& shellWeapon() { return *player->tank.weapons[cTank::kShellSlot]; }
    cWeapon& nukeWeapon() { return *player->tank.weapons[cTank::kNukeSlot]; }

    // Shells stay in the world after a shot, so a test that fires repeatedly compares this count
    // before and after, or expects the running total.
    int shellsInTheWorld() const { return countOf<cShell>(*game); }

    cScriptedPlayer* player = nullptr;
};

using WindowedWeaponTest = Windowed<WeaponTest>;

TEST_F(WeaponTest, APressFiresOnlyOnceTheCooldownHasRunOut) {
    begin();
    struct Case {
        const char* name;
        float cooldown;
        bool pressed;
        bool fires;
    };
    const Case cases[] = {
        {"cooldown exactly 0", 0.0f, true, true},
        {"cooldown a little below 0", -0.01f, true, true},
        {"a trace of cooldown left", 0.001f, true, false},
        {"cooldown far from over", 4.0f, true, false},
        {"a release never fires", 0.0f, false, false},
    };
    // Both weapons run through the same cases, so the rule is held to be common to them: a press
    // fires at a cooldown of 0 or less, and even 0.001 left over blocks it.
    for (cWeapon* weapon : {&shellWeapon(), &nukeWeapon()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(weapon == &shellWeapon() ? "shell weapon, " : "nuke, ") +
                         c.name);
            // Refilled for each case because firing the last nuke makes setTrigger answer false,
            // which would upset the check below. With 5 loaded, the answer stays true whether or
            // not a shot goes off.
            weapon->ammo = 5;
            weapon->cooldown = c.cooldown;
            const int before = shellsInTheWorld();
            EXPECT_TRUE(weapon->setTrigger(c.pressed));
            EXPECT_EQ(shellsInTheWorld() - before, c.fires ? 1 : 0);
            // After a shot the cooldown is the full time with no credit for the overshoot: -0.01
            // becomes 5 for the shell weapon, not 4.99. Without a shot the value has to be exactly
            // what was set.
            EXPECT_FLOAT_EQ(weapon->cooldown, c.fires ? weapon->cooldownTime : c.cooldown)
                << "a shot restarts the full cooldown; an ignored press changes nothing";
        }
    }
}

TEST_F(WeaponTest, TheCooldownRunsDownByTheFrameTimeAndMayEndBelowZero) {
    begin();
    cWeapon& weapon = shellWeapon();
    weapon.cooldown = 0.1f;
    // One step of 0.25 takes 0.1 down to -0.15, with no clamping at zero. The next update finds
    // the cooldown already below zero and leaves it alone; otherwise it would read -1.15.
    weapon.update(0.25f);
    EXPECT_NEAR(weapon.cooldown, -0.15f, kTolerance);
    weapon.update(1.0f);
    EXPECT_NEAR(weapon.cooldown, -0.15f, kTolerance) << "a weapon that is ready stays as it is";
}

TEST_F(WeaponTest, SelectingAWeaponRestartsItsFullCooldownUnlessItHasNothingToFire) {
    begin();
    struct Case {
        const char* name;
        int slot;
        int ammo;
        bool accepted;
    };
    const Case cases[] = {
        {"shell weapon, which needs no ammunition", cTank::kShellSlot, 0, true},
        {"nuke weapon with a nuke", cTank::kNukeSlot, 1, true},
        {"nuke weapon without nukes", cTank::kNukeSlot, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cWeapon& weapon = *player->tank.weapons[c.slot];
        weapon.ammo = c.ammo;
        // A value that is neither zero nor a full cooldown tells the two outcomes apart: an
        // accepted selection raises it to 5 or 10, a refused one leaves it at 0.5.
        weapon.cooldown = 0.5f;
        EXPECT_EQ(weapon.select(), c.accepted);
        EXPECT_FLOAT_EQ(weapon.cooldown, c.accepted ? weapon.cooldownTime : 0.5f);
    }
    EXPECT_FLOAT_EQ(shellWeapon().cooldownTime, 5.0f);
    EXPECT_FLOAT_EQ(nukeWeapon().cooldownTime, 10.0f);
}

TEST_F(WeaponTest, FiringTheLastNukeAnswersThatNoneAreLeft) {
    begin();
    cWeapon& nukes = nukeWeapon();
    nukes.ammo = 2;
    // The first shot restarts the ten-second cooldown, so it is zeroed by hand before each further
    // press instead of letting time pass.
    nukes.cooldown = 0.0f;
    EXPECT_TRUE(nukes.setTrigger(true));
    EXPECT_EQ(nukes.ammo, 1);
    EXPECT_TRUE(nukes.setTrigger(false)) << "letting go with a nuke left changes nothing";
    nukes.cooldown = 0.0f;
    // The answer tells whether the weapon still has something to fire, not whether this press
    // fired: here a shell does leave the gun, as the count of two below shows, and the result is
    // still false.
    EXPECT_FALSE(nukes.setTrigger(true)) << "the last one has gone";
    EXPECT_EQ(nukes.ammo, 0);
    EXPECT_EQ(shellsInTheWorld(), 2);

    EXPECT_FALSE(nukes.select());
    // With the cooldown out of the way, only the missing ammunition can hold back the shot. The
    // ammo count must stay at 0 and not go negative.
    nukes.cooldown = 0.0f;
    EXPECT_FALSE(nukes.setTrigger(true)) << "a nuke that is not owned cannot be fired";
    EXPECT_EQ(nukes.ammo, 0);
    EXPECT_EQ(shellsInTheWorld(), 2);
}

TEST_F(WeaponTest, ATankThatFiresItsLastNukeGoesBackToTheShellWeaponWithItsFullCooldown) {
    begin();
    cTank& tank = player->tank;
    tank.newRound();
    nukeWeapon().ammo = 1;
    player->held[kWeaponDown] = true;  // from the shell weapon down past 0 to the nukes
    tank.update(0.02f);
    // The key is let go before the long update, so that the tank does not step on to another
    // weapon while it waits.
    player->held[kWeaponDown] = false;
    ASSERT_EQ(tank.weaponIndex, cTank::kNukeSlot);
    // Choosing the nukes started their full cooldown, so a single update of that length brings it
    // to zero or below and the next press can fire.
    tank.update(cNukeWeapon::settings.cooldownTime);

    player->held[kFire] = true;
    tank.update(0.02f);
    ASSERT_EQ(shellsInTheWorld(), 1);
    // A shot appends trail, shell and sound in that order, so the second entity from the end is
    // the shell.
    EXPECT_TRUE(dynamic_cast<cShell*>(*std::prev(game->entities.end(), 2))->isNuke);
    EXPECT_EQ(tank.weaponIndex, cTank::kShellSlot);
    // The script is still holding the fire key at this point, yet the tank no longer counts it as
    // held after changing weapons.
    EXPECT_FALSE(tank.fireHeld);
    // With the default settings this is 5 - 0.02 = 4.98: selecting restarts the cooldown first,
    // and the same update then counts the frame time off it.
    EXPECT_FLOAT_EQ(shellWeapon().cooldown, cShellWeapon::settings.cooldownTime - 0.02f)
        << "selected again, and the frame ends with the shell weapon's first cooldown step";
}

TEST_F(WindowedWeaponTest, AShotPutsTheTrailTheShellAndTheFiringSoundIntoTheWorldInThatOrder) {
    begin();
    cTank& tank = player->tank;
    // Angle, power, speed and clock all get distinct non-zero values, so a shell that missed one
    // of them would show up in the comparisons with the tank's own gunTip and launchVelocity.
    tank.gunAngle = 30.0f;
    tank.gunPower = 12.0f;
    tank.vx = 0.5f;
    game->now = 2.5f;
    struct Case {
        const char* name;
        int slot;
        bool isNuke;
        float blastSize, damage;
        int shotsReported;
    };
    const Case cases[] = {
        {"shell weapon", cTank::kShellSlot, false, cShellWeapon::settings.blastSize,
         cShellWeapon::settings.damage, 1},
        {"nuke weapon", cTank::kNukeSlot, true, cNukeWeapon::settings.blastSize,
         cNukeWeapon::settings.damage, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cWeapon& weapon = *tank.weapons[c.slot];
        weapon.ammo = 3;
        weapon.cooldown = 0.0f;
        const std::size_t before = game->entities.size();
        const int shotsBefore = player->shotsFired;
        weapon.setTrigger(true);

        // This has to be an ASSERT: stepping back three places from the end below is only
        // meaningful if exactly three entities were appended.
        ASSERT_EQ(game->entities.size(), before + 3);
        auto added = std::prev(game->entities.end(), 3);
        auto* trail = dynamic_cast<cTrail*>(*added++);
        auto* shell = dynamic_cast<cShell*>(*added++);
        auto* sound = dynamic_cast<cSoundEntity*>(*added);
        ASSERT_NE(trail, nullptr);
        ASSERT_NE(shell, nullptr);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(shell->trail, trail);
        // A second sound entity built from kSoundFireShell serves as the reference, and the two
        // are matched by recording since each has its own source. The nuke is expected to use the
        // same firing sound as the shell weapon.
        const cSoundEntity reference(game.get(), kSoundFireShell, false);
        EXPECT_EQ(recordingOf(sound->source), recordingOf(reference.source));

        float tipX = 0.0f;
        float tipY = 0.0f;
        tank.gunTip(tipX, tipY);
        float launchX = 0.0f;
        float launchY = 0.0f;
        tank.launchVelocity(launchX, launchY);
        EXPECT_EQ(shell->owner, player);
        EXPECT_FLOAT_EQ(shell->startX, tipX);
        EXPECT_FLOAT_EQ(shell->startY, tipY);
        EXPECT_FLOAT_EQ(shell->vx, launchX);
        EXPECT_FLOAT_EQ(shell->vy, launchY);
        EXPECT_FLOAT_EQ(shell->launchTime, 2.5f);
        EXPECT_FLOAT_EQ(shell->blastSize, c.blastSize);
        EXPECT_FLOAT_EQ(shell->damage, c.damage);
        EXPECT_EQ(shell->isNuke, c.isNuke);
        EXPECT_EQ(player->shotsFired - shotsBefore, c.shotsReported)
            << "only the shell weapon reports its shots";
    }
    EXPECT_EQ(nukeWeapon().ammo, 2);
    EXPECT_EQ(shellWeapon().ammo, 3) << "the shell weapon never counts its shells";
}

TEST_F(WeaponTest, TheWeaponsTakeTheirCooldownAndPriceFromTheSettingsWhenBuilt) {
    // The values differ from the defaults of 5, 10 and 50, so a weapon that ignored the settings
    // would fail. The shell weapon has no price setting and stays at 0.
    begin("[Shell]\nCooldownTime = 2\n[Nuke]\nCooldownTime = 7\n[Price]\nNukes = 35\n");
    EXPECT_FLOAT_EQ(shellWeapon().cooldownTime, 2.0f);
    EXPECT_FLOAT_EQ(nukeWeapon().cooldownTime, 7.0f);
    EXPECT_EQ(nukeWeapon().price, 35);
    EXPECT_EQ(shellWeapon().price, 0);
    for (cWeapon* weapon : {&shellWeapon(), &nukeWeapon()}) {
        // A new weapon starts empty but with no cooldown, so the shell weapon, which needs no
        // ammunition, could fire at once.
        EXPECT_EQ(weapon->ammo, 0);
        EXPECT_EQ(weapon->loaded, 0);
        EXPECT_FLOAT_EQ(weapon->cooldown, 0.0f);
    }
}

TEST(WeaponSettings, ValuesBelowZeroTakeTheDefaultsZeroAndAboveAreKeptAsRead) {
    ScratchFolder folder("tallowmere-weapons");
    // The cases fill this by position: blast size, cooldown and damage for the shell, the same
    // three for the nuke, then the price.
    struct Expected {
        float shellBlast, shellCooldown, shellDamage;
        float nukeBlast, nukeCooldown, nukeDamage;
        int nukePrice;
    };
    struct Case {
        const char* name;
        std::string text;
        Expected expected;
    };
    const Case cases[] = {
        {"nothing set", "", {0.3f, 5.0f, 40.0f, 3.0f, 10.0f, 90.0f, 50}},
        {"below zero",
         "[Shell]\nBlastSize = -0.5\nCooldownTime = -1\nDamage = -5\n"
         "[Nuke]\nBlastSize = -2\nCooldownTime = -3\nDamage = -1\n[Price]\nNukes = -20\n",
         {0.3f, 5.0f, 40.0f, 3.0f, 10.0f, 90.0f, 50}},
        {"zero and above",
         "[Shell]\nBlastSize = 0.7\nCooldownTime = 0\nDamage = 0\n"
         "[Nuke]\nBlastSize = 4\nCooldownTime = 12\nDamage = 120\n[Price]\nNukes = 0\n",
         {0.7f, 0.0f, 0.0f, 4.0f, 12.0f, 120.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path / "options.ini";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before cIniFile opens it. Opening it also truncates it, so nothing carries over
        // from the previous case.
        std::ofstream(path) << c.text;
        const cIniFile file(path.string());
        const auto shell = ShellWeaponSettings::read(file);
        const auto nuke = NukeWeaponSettings::read(file);
        EXPECT_FLOAT_EQ(shell.blastSize, c.expected.shellBlast);
        EXPECT_FLOAT_EQ(shell.cooldownTime, c.expected.shellCooldown);
        EXPECT_FLOAT_EQ(shell.damage, c.expected.shellDamage);
        EXPECT_FLOAT_EQ(nuke.blastSize, c.expected.nukeBlast);
        EXPECT_FLOAT_EQ(nuke.cooldownTime, c.expected.nukeCooldown);
        EXPECT_FLOAT_EQ(nuke.damage, c.expected.nukeDamage);
        EXPECT_EQ(nuke.price, c.expected.nukePrice);
    }
}

// The pixels of the frame just drawn inside a world rectangle, as 0..255 RGB.
std::vector<unsigned char> pixelsWithin(const cScreen& screen, float left, float bottom,
                                        float right, float top) {
    // The world spans -10 to 10 across and -7.5 to 7.5 upwards. On a screen 800 pixels wide, x =
    // -1 gives 9 / 20 * 800 = 360. OpenGL also counts rows from the bottom, so y needs no
    // flipping.
    const int x0 = static_cast<int>((left + 10.0f) / 20.0f * screen.width);
    const int y0 = static_cast<int>((bottom + 7.5f) / 15.0f * screen.height);
    const int x1 = static_cast<int>((right + 10.0f) / 20.0f * screen.width);
    const int y1 = static_cast<int>((top + 7.5f) / 15.0f * screen.height);
    std::vector<unsigned char> rgb(static_cast<std::size_t>((x1 - x0) * (y1 - y0) * 3));
    glReadBuffer(GL_BACK);
    // The vector holds tightly packed rows of three bytes a pixel. With OpenGL's default alignment
    // of 4, a row of 13 pixels would take 40 bytes instead of 39 and the read would run past the
    // end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Counts as ink whatever is not pure black, so it relies on the screen having been cleared to
// black before the drawing.
bool anyInk(const std::vector<unsigned char>& rgb) {
    return std::any_of(rgb.begin(), rgb.end(), [](unsigned char value) { return value != 0; });
}

TEST_F(WindowedWeaponTest, EachIconComesFromItsOwnCellOfTheIconPicture) {
    begin();
    constexpr float kLeft = -1.0f;
    const std::array<int, 5> inkedCells = {cWeapon::kShellIcon, cWeapon::kNukeIcon,
                                           cWeapon::kMachineGunIcon, cWeapon::kMirvIcon,
                                           cWeapon::kMissileIcon};
    // Reads the back buffer at the moment of the call, covering the icon's square of 0.3 units. It
    // has to be called after the drawing and before the next clear.
    const auto drawnIcon = [&] {
        return pixelsWithin(game->screen, kLeft, 6.7f, kLeft + 0.3f, 7.0f);
    };
    for (int cell = 0; cell < 16; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        game->screen.clear();
        shellWeapon().drawWeaponIcon(kLeft, cell);
        const bool inked =
            std::find(inkedCells.begin(), inkedCells.end(), cell) != inkedCells.end();
        EXPECT_EQ(anyInk(drawnIcon()), inked);
        // The strip from -0.6 to 0 starts 0.1 beyond the icon, so it catches a quad drawn too wide
        // without touching the icon's own edge.
        EXPECT_FALSE(anyInk(pixelsWithin(game->screen, kLeft + 0.4f, 6.7f, kLeft + 1.0f, 7.0f)))
            << "nothing beside the icon's square";
        // Drawing an icon must leave the OpenGL state ready for what is drawn next: depth test on,
        // blending and texturing off, and the usual alpha blend factor in place.
        GLint destinationFactor = 0;
        glGetIntegerv(GL_BLEND_DST, &destinationFactor);
        EXPECT_EQ(destinationFactor, GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }

    // Each weapon shows its own icon in the status panel.
    const std::pair<cWeapon*, int> shown[] = {{&shellWeapon(), cWeapon::kShellIcon},
                                              {&nukeWeapon(), cWeapon::kNukeIcon}};
    for (const auto& [weapon, cell] : shown) {
        SCOPED_TRACE("icon " + std::to_string(cell));
        game->screen.clear();
        weapon->draw(kLeft);
        // The pixels are copied out before the screen is cleared, so that the same cell can be
        // drawn directly and compared with them. The loop above has shown both cells to hold ink,
        // so two blank pictures cannot pass as equal.
        const auto drawn = drawnIcon();
        game->screen.clear();
        weapon->drawWeaponIcon(kLeft, cell);
        EXPECT_EQ(drawn, drawnIcon());
    }
}

}  // namespace
