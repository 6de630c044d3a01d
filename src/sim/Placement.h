#pragma once

struct Colony;
struct Hud;
struct Machine;
struct RobotRig;
struct World;

// Builds the carried machine in the reused record, sets it down at the robot's place on
// the landscape, adds it to the colony and returns the robot to Idle.
void placeCarriedMachine(Machine& scratchMachine, Colony& colony, RobotRig& rig, const World& world,
                         Hud& hud);
