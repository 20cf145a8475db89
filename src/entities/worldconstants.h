// Numbers the whole round agrees on: how wide the field is, the player index
// that names no tank, the controller of a computer player, and the depths at
// which the round's things are drawn (z points towards the viewer).
#pragma once

#include "platform/view.h"

// The field, like the view, runs from x = -10 to 10.
inline constexpr float kFieldHalfWidth = kViewHalfWidth;
// A shot that struck no tank reports this instead of a player's index.
inline constexpr int kNoTank = -1;
// People play on controllers 0..9; a computer player on none of them.
inline constexpr int kComputerController = -1;
// A game has at most this many players, each in a slot of its own.
inline constexpr int kMaxPlayers = 8;
// The index of "Done!", the last of the shop's items: a computer player
// leaves the shop there.
inline constexpr int kShopDoneItem = 10;

inline constexpr float kTankDepth = -6.0f;
// Shells, MIRVs, missiles and the trails they lay.
inline constexpr float kProjectileDepth = -6.0f;
// Fireballs and smoke.
inline constexpr float kEffectDepth = -7.0f;
