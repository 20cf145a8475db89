// The mark a shell, a nuke and a MIRV are drawn as: a small white triangle,
// point up and never turned. cShell and cMirv draw it at their position.
#pragma once

// Draws the mark at (x, y) at the projectiles' depth.
void drawShellMark(float x, float y);
