// The names of the game's picture and recording slots. The game object fills
// the texture table and the sound buffers from its file tables in this order;
// the screen, the text writer, the menus and the world's entities draw and
// play by these names.
#pragma once

enum eTextureSlot : int {
    kTextureBlast,
    kTextureTrail,
    kTextureExhaust,
    kTextureFont,
    kTextureDamage,
    kTextureSmoke,
    kTextureMenuBack,
    kTextureWeaponIcons,
    kTextureArrow,
    kTextureLogo,
    kTextureAddButton,
    kTextureRemoveButton,
    kTextureSlotCount
};

enum eSoundSlot : int {
    kSoundFireShell,
    kSoundShellDeath,
    kSoundQuake,
    kSoundJumpJets,
    kSoundMissile,
    kSoundLaunchMissile,
    kSoundMissileDeath,
    kSoundNuke,
    kSoundMachineGun,
    kSoundMetal,
    kSoundSlotCount
};
