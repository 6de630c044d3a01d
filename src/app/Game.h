#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "app/InputController.h"
#include "sim/Colony.h"
#include "sim/Machine.h"
#include "ui/Delivery.h"
#include "ui/Hud.h"
#include "world/RobotRig.h"
#include "world/World.h"

namespace sf {
class RenderTarget;
class View;
} // namespace sf

// Every long-lived object of the game, in the order it is constructed, and the frame
// that steps and draws them. The entry point owns one; tests drive one off-screen.
struct Game {
    InputController controller;     // keys to states
    Hud hud{};                      // interface and central state
    World world{};                  // the scene
    Machine scratchMachine{};       // reused by every placement
    RobotRig rig;                   // robot layout and carry state
    Colony colony;                  // placed machines
    float descentY = descentStartY; // height of the falling package in the descent view
    sf::Texture spaceTexture;       // backdrop of the descent view
    sf::Sprite spaceSprite;         // spaceTexture at scale 30, drawn only in the descent

    // Loads every image, the font and the sound effect, and sets the starting values.
    void start();

    // One frame after event polling: keys, update, stat tick, clear, and the draw passes
    // chosen by the state. The caller displays the result.
    void frame(sf::RenderTarget& target, const sf::View& defaultView);

private:
    void drawLayerPass(sf::RenderTarget& target);
    void drawWorldPass(sf::RenderTarget& target, const sf::View& defaultView);
    void drawDescentPass(sf::RenderTarget& target);
};
