#include <iostream>

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/AssetChecks.h"
#include "app/DisplayCheck.h"
#include "app/Game.h"

int main(int, char**) {
    if (!displayAvailable()) {
        std::cerr << "tesmar: no display to open the window on; "
                     "run it under Xvfb with: xvfb-run -a ./tesmar\n";
        return 1;
    }

    Game game;
    game.start();

    sf::RenderWindow window(sf::VideoMode(600, 337, 32), "The Tesmar - Orvelle | TEAM DRENN ",
                            sf::Style::Default);
    const sf::View defaultView = window.getDefaultView();

    sf::Music music;
    startMusic(music);

    for (;;) {
        // Events: only a close request matters; keys are read as real-time state.
        while (window.pollEvent(game.controller.event)) {
            if (game.controller.event.type == sf::Event::Closed) {
                window.close();
                return 0;
            }
        }
        game.frame(window, defaultView);
        window.display();
    }
}
