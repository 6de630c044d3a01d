#pragma once

#include <deque>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/Game.h"

namespace sf {
class RenderTarget;
}

// The picture a frame of the game ought to show, written down from the list of what each
// screen draws and in which order, with the game's own sprites and texts as the frame
// left them. Places and colours that the draw passes set are set here again from those
// rules, and every message from its own words. Drawn side by side with the real frame,
// any difference in what is drawn, or in its order, shows in the pixels.
//
// The list is made once for the game's state and can be drawn again and again without
// allocating: the benchmark's bare loop draws it.
class ExpectedFrame {
public:
    // What the frame that just ran ought to have drawn. The layers of a frame are drawn
    // with the view it found, which is the default view but in the frame after a landing.
    ExpectedFrame(const Game& game, const sf::View& defaultView, const sf::View& layerView);

    void draw(sf::RenderTarget& target) const;

private:
    struct Step {
        const sf::Drawable* drawable = nullptr; // drawn, if set
        const sf::View* view = nullptr;         // or else the view to set
    };

    void add(const sf::Drawable& drawable) { steps.push_back({&drawable, nullptr}); }
    void setView(const sf::View& view) { steps.push_back({nullptr, &view}); }
    const sf::Sprite& sprite(const sf::Sprite& original, sf::Vector2f position);
    const sf::Text& message(const sf::Text& original, const sf::String& words);

    void addLayers(const Game& game);
    void addWorld(const Game& game);
    void addMenu(const Game& game);
    void addDescent(const Game& game);

    sf::View defaultView, layerView, descentView;
    std::deque<sf::Sprite> sprites; // copies moved or coloured here; stable addresses
    std::deque<sf::Text> texts;     // copies with the words they ought to show
    std::vector<Step> steps;
};

// The number of pixels in which two pictures differ; every one when their sizes differ.
long differingPixels(const sf::Image& a, const sf::Image& b);
