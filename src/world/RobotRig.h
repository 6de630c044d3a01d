#pragma once

#include <SFML/System/Vector2.hpp>

#include "sim/MachineType.h"

// One entry of the robot layout: a value for each facing.
struct FacingPair {
    sf::Vector2f right; // used while the robot faces right
    sf::Vector2f left;  // used while the robot faces left
};

// Where the robot's sprites go, and what the robot holds. Origins are in texture pixels
// before scaling; offsets are screen pixels added to the World's robotPosition.
struct RobotRig {
    FacingPair armInnerOffset;    // position of the inner arm
    FacingPair armOuterOffset;    // position of the outer arm
    FacingPair bodyOffset;        // position of the body
    FacingPair treadOffset;       // position of the tread
    FacingPair cabinOffset;       // position of the cabin
    FacingPair armInnerOrigin;    // origin of the inner arm
    FacingPair armOuterOrigin;    // origin of the outer arm
    FacingPair cabinOrigin;       // origin of the cabin
    FacingPair bodyOrigin;        // origin of the body
    FacingPair treadOrigin;       // origin of the tread
    FacingPair heldPackageOrigin; // origin of the held package (never mirrored)
    FacingPair heldPackageOffset; // position of the held package

    sf::Vector2f packageOffset;  // where a landed package lies, relative to the landscape scroll
    bool armsExtended = false;   // arms in the extended pose
    bool carrying = false;       // a package is held in the arms
    int carriedType = NoMachine; // MachineType of the held package
    int droppedType = NoMachine; // MachineType of the package lying on the ground

    // Fills the layout and hands the robot the tower; packageOffset and droppedType
    // are left alone.
    void setDefaults();
};
