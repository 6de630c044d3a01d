/*
 * Fills the robot layout with fixed values for each facing and hands the robot a held tower with
 * retracted arms.
 */
#include "world/RobotRig.h"

void RobotRig::setDefaults() {
    // Only the arm and cabin offsets and the held package's origin differ between the facings; the
    // body and tread use the same values both ways.
    armInnerOffset = {{109.f, 76.f}, {152.f, 76.f}};
    armOuterOffset = {{104.f, 82.f}, {146.f, 82.f}};
    bodyOffset = {{126.f, 119.f}, {126.f, 119.f}};
    treadOffset = {{125.f, 202.f}, {125.f, 202.f}};
    cabinOffset = {{106.f, 86.f}, {144.f, 86.f}};
    armInnerOrigin = {{34.f, 89.f}, {34.f, 89.f}};
    armOuterOrigin = {{34.f, 89.f}, {34.f, 89.f}};
    cabinOrigin = {{106.f, 86.f}, {106.f, 86.f}};
    bodyOrigin = {{128.f, 128.f}, {128.f, 128.f}};
    treadOrigin = {{117.f, 230.f}, {117.f, 230.f}};
    heldPackageOrigin = {{-60.f, -30.f}, {150.f, -30.f}};
    heldPackageOffset = {{110.f, 79.f}, {110.f, 79.f}};

    armsExtended = false;
    carrying = true;
    carriedType = Tower;
}
