/*
 * Answers control and presence questions from the live input layouts until holdFrameControls is
 * first called, and from the held bits after that.
 */
#include "players/humanplayer.h"

#include "platform/inputlayouts.h"

cHumanPlayer::cHumanPlayer(cWorld* world, int index, int controllerIndex,
                           cInputLayouts* inputLayouts)
    : cPlayer(world, index), controllerIndex(controllerIndex), inputLayouts(inputLayouts) {}

bool cHumanPlayer::isControlDown(int control) {
    if (framesHeld) {
        // The range check keeps the shift from going negative and a control of 15 from reading the
        // presence bit.
        return control >= 0 && control < kControlCount && (frameControls >> control & 1u) != 0;
    }
    return inputLayouts->isPressed(controllerIndex, control);
}

bool cHumanPlayer::isControllerPresent() const {
    if (framesHeld) {
        return (frameControls & kPresentBit) != 0;
    }
    return inputLayouts != nullptr && inputLayouts->isControllerPresent(controllerIndex);
}

// Asks the devices even while frame bits are held; controls 0 and 3 down with the controller
// present give 0x8009.
std::uint16_t cHumanPlayer::readDevices() const {
    std::uint16_t bits = 0;
    for (int control = 0; control < kControlCount; ++control) {
        if (inputLayouts->isPressed(controllerIndex, control)) {
            bits |= static_cast<std::uint16_t>(1u << control);
        }
    }
    if (inputLayouts->isControllerPresent(controllerIndex)) {
        bits |= kPresentBit;
    }
    return bits;
}

void cHumanPlayer::holdFrameControls(std::uint16_t bits) {
    framesHeld = true;
    // Replaces the whole set, so a control missing from bits reads as released.
    frameControls = bits;
}
