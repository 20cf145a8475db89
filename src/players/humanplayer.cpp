#include "players/humanplayer.h"

#include "platform/inputlayouts.h"

cHumanPlayer::cHumanPlayer(cGameCore* game, int index, int controllerIndex,
                           cInputLayouts* inputLayouts)
    : cPlayer(game, index), controllerIndex(controllerIndex), inputLayouts(inputLayouts) {}

bool cHumanPlayer::isControlDown(int control) {
    return inputLayouts->isPressed(controllerIndex, control);
}

bool cHumanPlayer::isControllerPresent() const {
    return inputLayouts != nullptr && inputLayouts->isControllerPresent(controllerIndex);
}
