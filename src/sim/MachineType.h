#pragma once

// Kinds of machine, stored as plain signed ints. 0 to 5 are also the air-drop menu
// slots and the indices of the lock flags and display names.
enum MachineType : int {
    NoMachine = -1,         // no kind: nothing carried, dropped or ordered
    Oxygenator = 0,         // raises oxygen
    SolarPanel = 1,         // raises energy
    Vaporizer = 2,          // raises moisture at a cost of oxygen and energy
    TrashCompactor = 3,     // lowers radiation at a cost of oxygen and energy
    ToxicWasteDisposal = 4, // lowers radiation fast at a cost of energy
    Planter = 5,            // raises oxygen at a cost of moisture
    Tower = 6,              // the tower the robot carries at the start; never ordered
};

// Number of machines that can be ordered from the air-drop menu.
constexpr int orderableKinds = 6;
