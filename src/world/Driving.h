#pragma once

#include "world/World.h"

class Clock;
struct RobotRig;

// Landscape x bounds of the drivable range, px.
constexpr float landscapeRightBound = -4500.f;        // driving right stops here
constexpr float landscapeLeftBound = landscapeStartX; // driving left stops here

// One frame of driving: mirrors the robot's parts by the sign of speed, swings or holds
// its arms, and scrolls the three layers within the landscape's bounds. A speed above 0
// drives right; the speed is also the parts' horizontal scale.
void moveRobot(float speed, World& world, RobotRig& rig);

// Tilts the cabin back or forth once its varying interval has passed.
void tiltCabin(World& world, bool& cabinTilted);

// Advances the tread frame counter every 0.14 s, whether or not the robot drives.
void advanceTreadFrame(Clock& treadClock, int& treadFrame);
