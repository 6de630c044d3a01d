#pragma once

struct World;
struct RobotRig;

// Picks the arm images by the arm pose and places the six robot sprites by the facing.
void assembleRobot(World& world, const RobotRig& rig, bool facingRight);
