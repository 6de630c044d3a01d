#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/Clock.h"
#include "app/GameState.h"
#include "sim/MachineType.h"
#include "sim/PlanetStats.h"

struct Colony;
struct RobotRig;
struct World;

// The interface object and the home of the game's central state: the current state,
// the planet stats, the lock flags, the menu selection, the ordered machine, the robot's
// facing and animation counters, the texts, the bars and the menu panel.
struct Hud {
    sf::Texture titleTexture; // title screen
    sf::Texture introTexture; // intro screen
    sf::Sprite titleSprite;   // drawn at (0, 0) in Title
    sf::Sprite introSprite;   // drawn at (0, 0) in Intro
    Clock descentClock;       // paces the air-drop descent

    int state = Title;                                                   // GameState
    float oxygen = 0.f;                                                  // planet stat, 0 to 1
    float moisture = 0.f;                                                // planet stat, 0 to 1
    float radiation = 0.f;                                               // planet stat, 0 to 1
    float energy = 0.f;                                                  // planet stat, 0 to 1
    bool locked[orderableKinds] = {false, true, true, true, true, true}; // cannot be ordered
    Clock recoveryClock; // paces the recovery steps of the tints
    int selection = 0;   // menu slot under the selector, 0 to 5
    int chosenType = 0;  // MachineType ordered from the menu, or NoMachine
    sf::String machineNames[orderableKinds] = {
        "Oxygenator",      "Solar Panel",          "Vaporizer",
        "Trash Compactor", "Toxic Waste Disposal", "Planter"};

    sf::Font font;        // the only font of the interface
    sf::Text statLabels;  // the four stat names, left of the bars
    sf::Text messageText; // the one message line at the top right

    sf::Image oxygenBarImage;        // white, 90 by 20
    sf::Texture oxygenBarTexture;    // from oxygenBarImage
    sf::Sprite oxygenBarSprite;      // coloured and scaled by oxygen
    sf::Image moistureBarImage;      // white, 90 by 20
    sf::Texture moistureBarTexture;  // from moistureBarImage
    sf::Sprite moistureBarSprite;    // coloured and scaled by moisture
    sf::Image radiationBarImage;     // white, 90 by 20
    sf::Texture radiationBarTexture; // from radiationBarImage
    sf::Sprite radiationBarSprite;   // coloured and scaled by radiation
    sf::Image energyBarImage;        // white, 90 by 20
    sf::Texture energyBarTexture;    // from energyBarImage
    sf::Sprite energyBarSprite;      // coloured and scaled by energy

    sf::Texture selectorTexture;                    // menu selector frame
    sf::Sprite selectorSprite;                      // marks the selected slot
    sf::Vector2f selectorPositions[orderableKinds]; // px; selector position of each slot
    sf::Image panelImage;                           // white, 400 by 250
    sf::Texture panelTexture;                       // from panelImage
    sf::Sprite panelSprite;                         // the menu's panel at (100, 70)
    sf::Vector2f iconScale;                         // scale of the menu icons

    bool cabinTilted = false; // the cabin stands tilted by the last tilt step
    bool facingRight = false; // driving direction; picks the robot layout column
    Clock treadClock;         // paces the tread frame counter
    int treadFrame = 0;       // tread frame, 0 to 2

    // The buffer is declared first so the sound never outlives its samples.
    sf::SoundBuffer pickupBuffer; // samples of the pick-up cue
    sf::Sound pickupSound;        // played at every package pick-up

    // Message texts, built once at load so showing a message never allocates.
    sf::String airDropLabels[orderableKinds]; // "Air Drop: " and the machine's name
    sf::String dropPrompt;                    // shown while carrying
    sf::String callPrompt;                    // shown while idle with the tower standing
    sf::String winMessage;                    // shown once the planet is recovered

    // Loads the interface's files and sets the starting values.
    void load();

    // The per-frame step: runs the rules of every subsystem in a fixed order and
    // returns the next state.
    int update(World& world, RobotRig& rig);

    // Applies the machines' rates to the stats once a second.
    void tickStats(Colony& colony);

    // One frame of driving in the facing direction.
    void driveRobot(World& world, RobotRig& rig);

    // The stats as one value, and back.
    PlanetStats planetStats() const { return {oxygen, moisture, radiation, energy}; }
    void setPlanetStats(const PlanetStats& stats);

private:
    // Steps of update, in the order it runs them.
    void recoverPlanet(World& world);
    int enterState(int entry, RobotRig& rig); // the state the update goes on from
    void updateBars();
};
