// Escape on the real keyboard, for the modes that hand every other device to
// a script: while a script is installed the screen answers keys from the
// script alone, yet a person must still be able to end the program.
#pragma once

// Whether Escape went down on the game window since the last call, or is
// held now. A tap shorter than a frame still counts. False with no window.
bool escapePressedOnKeyboard();
