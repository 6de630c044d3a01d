/*
 * Builds a started game on virtual time and scripted keys, with seams set before the game exists,
 * then a 600 by 337 off-screen target; each frame advances time, draws and displays.
 */
#include "support/TestGame.h"

#include "app/Clock.h"

namespace {

std::unique_ptr<Game> startedGame() {
    useTestSeams();
    auto game = std::make_unique<Game>();
    game->start();
    return game;
}

} // namespace

TestGame::TestGame() : game(startedGame()) {
    target.create(600, 337);
    defaultView = target.getDefaultView();
}

void TestGame::runFrame(float seconds) {
    gameTime::advance(sf::seconds(seconds));
    game->frame(target, defaultView);
    target.display();
}

sf::Image TestGame::screenshot() const { return target.getTexture().copyToImage(); }
