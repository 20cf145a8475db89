// The four fatal start-up failures. Each is raised after the failing code has
// already shown its message; main catches them all alike and ends with status 1.
#pragma once

struct eInterface {};  // no graphics, no window, or a window that cannot be changed
struct eGame {};       // a picture of the texture table is missing or unreadable
struct eFont {};       // the font picture is missing or unreadable
struct eSound {};      // the sound device cannot be started
