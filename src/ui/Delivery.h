#pragma once

namespace sf {
class RenderTarget;
}
struct Hud;
struct RobotRig;
struct World;

// Height of the descent view's falling package before a descent and after each landing.
constexpr float descentStartY = -2000.f;

// One descent step: the package falls every 0.03 s and lands once it passes y = 0.
void stepDescent(Hud& hud, World& world, RobotRig& rig, float& descentY);

// Places the mothership and the falling package in the descent view.
void placeDescentSprites(World& world, float descentY);

// True when the package on the ground is drawn left of x = 300, within the robot's reach.
bool packageInReach(const World& world, const RobotRig& rig);

// Takes the package on the ground into the robot's arms, with the pick-up sound.
void pickUpPackage(Hud& hud, RobotRig& rig);

// Sets the drop prompt while the robot carries a package.
void showCarryingPrompt(Hud& hud, RobotRig& rig);

// True from the order until the pick-up, unless the game is won: the world pass then
// shows the air-drop label, and records the package it names as the one on the ground.
bool airDropLabelShows(const Hud& hud);

// World-pass steps: the package on the ground, the air-drop label, the carrying prompt
// and the mothership prompt.
void drawLandedPackage(sf::RenderTarget& target, const Hud& hud, World& world, const RobotRig& rig);
void drawAirDropLabel(sf::RenderTarget& target, Hud& hud);
void drawCarryingPrompt(sf::RenderTarget& target, const Hud& hud);
void drawMothershipPrompt(sf::RenderTarget& target, Hud& hud, bool towerStands);
