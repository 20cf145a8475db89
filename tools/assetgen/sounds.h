// The ten recordings of the game, synthesised from noise, oscillators, filters
// and envelopes. One-shots start and end in silence; the four looping sounds
// (earthquake, jump jets, missile flight, machine gun) repeat without a seam.
// Every recording peaks just below full scale.
#pragma once

#include "synth.h"

namespace assetgen {

Signal makeFireShell();
Signal makeShellDeath();
Signal makeQuake();
Signal makeJumpJets();
Signal makeMissileFlight();
Signal makeMissileLaunch();
Signal makeMissileDeath();
Signal makeNuke();
Signal makeMachineGun();
Signal makeMetalHit();

}  // namespace assetgen
