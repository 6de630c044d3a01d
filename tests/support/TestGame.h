#pragma once

#include <memory>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/Game.h"
#include "support/Player.h"
#include "support/Seams.h"

// The real game, started on virtual time with scripted keys and drawn off-screen at the
// window's size; its player runs the frames.
class TestGame {
public:
    static constexpr float defaultFrameSeconds = 0.005f; // 200 frames per second

    TestGame();

    // The off-screen picture of the last frame.
    sf::Image screenshot() const;

    std::unique_ptr<Game> game; // constructed after the seams are in place
    sf::RenderTexture target;   // 600 by 337, like the window
    sf::View defaultView;       // the whole 600 by 337 picture
    Player player{*game, [this](float seconds) { runFrame(seconds); }, defaultFrameSeconds};

private:
    void runFrame(float seconds);
};
