#include <iostream>

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/AssetGuard.h"
#include "app/AudioDevice.h"
#include "app/BackgroundMusic.h"
#include "app/DisplayConnection.h"
#include "app/Game.h"
#include "app/Keys.h"
#include "app/WindowEvents.h"
#include "app/WindowIcon.h"

int main(int argc, char** argv) {
    // A window must be possible here; the connection stays open until the end.
    const DisplayConnection display;
    if (display.missing) {
        // The command the game was started with, as the launcher and tools/play.sh pass it
        const char* command = argc > 0 ? argv[0] : "tesmar";
        std::cerr << "tesmar: " << display.problem << "; run it under a virtual one with: "
                  << "xvfb-run -a " << command << '\n';
        return 1;
    }
    if (!display.problem.empty()) {
        std::cerr << "tesmar: " << display.problem << '\n';
        return 1;
    }
    // Everything is read from assets/ in the working directory
    assets::reportMissingFolder();
    keys::readFrom(display.native);

    // The audio device, before the first sound object
    const bool audio = audioDeviceOpen();

    Game game;
    game.start();

    sf::RenderWindow window(sf::VideoMode(600, 337, 32), "The Tesmar - Orvelle | TEAM DRENN ",
                            sf::Style::Default);
    const sf::View defaultView = window.getDefaultView();
    showProgramIcon(window);
    keys::setFocused(window.hasFocus());

    sf::Music music;
    if (audio)
        startMusic(music);

    for (;;) {
        // Events: a close request ends the game; keys are read as real-time state.
        if (!drainWindowEvents(window, game.controller.event)) {
            window.close();
            return 0;
        }
        game.frame(window, defaultView);
        window.display();
    }
}
