/*
 * Builds the game, then runs its loop until the window closes.
 */
#include "game/BallGame.h"

int main(int, char**) {
  BallGame game;
  game.run();
  return 0;
}
