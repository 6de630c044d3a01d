#pragma once

#include "support/TestGame.h"

// Fixtures that set the game up by hand where play would take long or could not get.

// The robot is handed a machine of the given kind, as a pick-up would, and the player
// sets it down through the real frame.
void setDownByHand(TestGame& t, int kind);

// Moves the landscape, and with it the machines and the package on the ground.
void scrollTo(World& world, float landscapeX);

// Unlocks every machine in the menu.
void unlockEveryMachine(Hud& hud);

// Turns both tints far enough that the next frame finds the planet recovered.
void recoverThePlanet(World& world);

// Where the package on the ground is drawn: it lies relative to the landscape.
float packageScreenX(const Game& game);
