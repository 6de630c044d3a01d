#pragma once

// The whole game flow is one integer state machine. States are stored and passed as a
// plain int; these names give the values their meaning.
enum GameState : int {
    Title = 0,          // title picture, until Space
    Intro = 1,          // intro picture, until Space
    AirDropDescent = 2, // zoomed-out cut-scene of the falling package, until it lands
    PlaceMachine = 3,   // one frame: the world pass places the carried machine
    // 4 is never produced and never handled
    OpenMenu = 5,         // one frame: the air-drop menu opens at slot 0
    Menu = 6,             // the air-drop menu is shown, until Left, Right or Enter
    ConfirmMenu = 7,      // one frame: the selected machine is ordered
    PackageLanded = 8,    // a delivered package lies on the ground
    ArmsExtended = 9,     // the robot stands with its arms out
    RetractArms = 10,     // one frame: the arms are pulled back
    Carrying = 11,        // the robot holds a package (at the start: the tower)
    DropPackage = 12,     // one frame: the held package is let go
    Idle = 13,            // the robot stands, arms in, nothing held
    DriveRight = 14,      // driving right while Right is held
    DriveLeft = 15,       // driving left while Left is held
    MenuNext = 16,        // one frame: the selector moves one slot on
    MenuPrevious = 17,    // one frame: the selector moves one slot back
    MissionComplete = 18, // the planet is recovered; for good
};
