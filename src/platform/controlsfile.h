// Loads the input layouts and the joysticks' layout choices from the controls
// file (conf/controls.ini in the source folder, the player's configuration
// folder once installed) and writes them back, making a missing folder. The
// game object reads it once at start-up; the controller assignment screen
// writes it when it is left.
#pragma once

#include <string>

class cInputLayouts;

class cControlsFile {
public:
    // Keeps the layouts (borrowed) and its own copy of the path.
    cControlsFile(cInputLayouts* layouts, std::string path);

    // Loads the file into the layouts; true when it was read to its end.
    // A missing file, one that does not begin with "[ Joysticks ]", one
    // longer than a megabyte or anything but a plain file (a FIFO, a device)
    // changes nothing. An unknown key or a malformed entry or header stops
    // the reading there and answers false; what came before it stays.
    // A joystick layout read with the raw defaults of old takes today's.
    bool read();
    // Replaces the file with all layouts, whole or not at all: false, with the
    // old file as it was, when anything goes wrong.
    bool write();

private:
    std::string composeText() const;

    cInputLayouts* layouts = nullptr;
    std::string path;
};
