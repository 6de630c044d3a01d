/*
 * Turns the robot's carried kind into a standing machine: the reused record is rebuilt, copied
 * into the colony, and the carry and order state are cleared.
 */
#include "sim/Placement.h"

#include "sim/Colony.h"
#include "ui/Hud.h"
#include "world/RobotRig.h"
#include "world/World.h"

namespace {

// A placed machine stands this far above the robot's anchor, px.
const sf::Vector2f standHeight(0.f, 15.f);

} // namespace

void placeCarriedMachine(Machine& scratchMachine, Colony& colony, RobotRig& rig, const World& world,
                         Hud& hud) {
    scratchMachine.setType(rig.carriedType);
    scratchMachine.placed = true;
    // Stored relative to the landscape because Colony::draw adds the landscape position back each
    // frame; subtracting 15 px of y sets it above the robot's anchor.
    scratchMachine.position =
        world.robotPosition - world.landscapeSprite.getPosition() - standHeight;
    colony.place(scratchMachine);
    hud.state = Idle;
    rig.armsExtended = false;
    rig.carrying = false;
    rig.carriedType = NoMachine;
    hud.chosenType = NoMachine;
}
