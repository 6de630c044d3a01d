#pragma once

#include <memory>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"

// Scripted keyboard: tests hold and release keys; the controller reads this state.
namespace scriptedKeys {
void hold(sf::Keyboard::Key key);
void release(sf::Keyboard::Key key);
void releaseAll();
} // namespace scriptedKeys

// Switches the process to virtual time and scripted keys. Objects with clocks must be
// constructed after this.
void useTestSeams();

// The real game, started and drawn off-screen on virtual time with scripted keys.
class TestGame {
public:
    static constexpr float defaultFrameSeconds = 0.005f; // 200 frames per second

    TestGame();

    // Advances virtual time by the given seconds, then runs one real frame.
    void frame(float seconds = defaultFrameSeconds);

    // Runs the given number of frames, each after the given time step.
    void frames(int count, float seconds = defaultFrameSeconds);

    // Holds the key for one frame after enough time for a debounced press to count.
    void press(sf::Keyboard::Key key);

    // Title, intro and into the game: the robot carries the tower.
    void startPlaying();

    // The off-screen picture of the last frame.
    sf::Image screenshot() const;

    std::unique_ptr<Game> game; // constructed after the seams are in place
    sf::RenderTexture target;   // 600 by 337, like the window
    sf::View defaultView;       // the whole 600 by 337 picture
};
