// The two reporting helpers every subsystem uses. Both format printf-style into
// at most 255 characters and always write the text to standard error.
#pragma once

// Shows a modal message box titled "Tallowmere" with one OK button when a
// desktop is there, and returns once it has been acknowledged.
void showError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the text to the debugger output, which is standard error here.
void debugMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// With false, debugMessage writes nothing for the rest of the process (or until
// shown again): for the fuzz targets, which feed the loaders damaged files by
// the thousand and would bury any real report under their warnings. showError
// always reports.
void setDebugMessagesShown(bool shown);

// Set TALLOWMERE_NO_DIALOG=1 to keep showError on standard error alone,
// for runs that nobody watches (tests, scripted starts).
inline constexpr const char* kNoDialogVariable = "TALLOWMERE_NO_DIALOG";
