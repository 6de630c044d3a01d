#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/Clock.h"
#include "sim/MachineType.h"

// The landscape's x at the start: the left end of the drivable range. The scene has
// scrolled by the landscape's x less this.
constexpr float landscapeStartX = -2550.f;

// Scale of the robot's part sprites facing right; mirrored, its x is negative.
constexpr float robotScale = 0.75f;

// The planet scene: owns every texture and sprite of the layers, the robot, the air
// drop and the menu icons. Other steps work directly on its public members.
struct World {
    sf::Texture skyTexture;                   // sky layer
    sf::Texture hillsTexture;                 // hills layer
    sf::Texture landscapeTexture;             // ground layer
    sf::Texture armOuterTexture;              // outer arm, retracted
    sf::Texture armOuterExtTexture;           // outer arm, extended
    sf::Texture armInnerTexture;              // inner arm, retracted
    sf::Texture armInnerExtTexture;           // inner arm, extended
    sf::Texture cabinTexture;                 // robot cabin
    sf::Texture bodyTexture;                  // robot body
    sf::Texture packageTexture;               // the air-drop package, falling, lying or held
    sf::Texture treadFrameTextures[3];        // tread animation frames
    sf::Texture iconTextures[orderableKinds]; // menu icons, in the order of iconOf's table
    sf::Texture mothershipTexture;            // the mothership of the descent view

    sf::Sprite mothershipSprite;  // drawn only in the descent view
    sf::Sprite skySprite;         // coloured with skyTint
    sf::Sprite hillsSprite;       // coloured with landTint; scrolls slower than the landscape
    sf::Sprite landscapeSprite;   // coloured with landTint; the scroll reference of the scene
    sf::Sprite armOuterSprite;    // drawn in front of the held package
    sf::Sprite armInnerSprite;    // drawn behind the body
    sf::Sprite cabinSprite;       // tilts on a timer
    sf::Sprite treadSprite;       // shows one of the tread frames
    sf::Sprite bodySprite;        // robot body
    sf::Sprite heldPackageSprite; // the package in the arms
    sf::Sprite packageSprite;     // the package falling or lying on the ground
    sf::Sprite iconSprites[orderableKinds]; // icon sprite i shows icon texture i

    Clock tiltClock;            // time since the last cabin tilt step
    Clock animationClock;       // its seconds are the phase of the arm swing and the tilt interval
    float tiltInterval = 0.f;   // s between cabin tilt steps
    sf::Color landTint;         // colour of the hills and the landscape
    sf::Color skyTint;          // colour of the sky
    sf::Vector2f robotPosition; // px; the robot's fixed anchor on screen

    // Reads every image and gives each sprite its texture and starting transform.
    void load();
};

// Which of the World's icons shows the machine of the kind: the World keeps them in an
// order of its own, not the menu's.
int iconOf(int kind);
