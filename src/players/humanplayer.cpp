#include "players/humanplayer.h"

#include "platform/inputlayouts.h"

cHumanPlayer::cHumanPlayer(cWorld* world, int index, int controllerIndex,
                           cInputLayouts* inputLayouts)
    : cPlayer(world, index), controllerIndex(controllerIndex), inputLayouts(inputLayouts) {}

bool cHumanPlayer::isControlDown(int control) {
    return inputLayouts->isPressed(controllerIndex, control);
}

bool cHumanPlayer::isControllerPresent() const {
    return inputLayouts != nullptr && inputLayouts->isControllerPresent(controllerIndex);
}
