// The lowest layer: includes nothing of the game.
