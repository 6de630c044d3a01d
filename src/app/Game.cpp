#include "app/Game.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/AssetGuard.h"
#include "app/FramePasses.h"
#include "sim/Placement.h"
#include "ui/Menu.h"
#include "ui/StatBars.h"

namespace {

constexpr float keyDelay = 0.19f; // s between accepted debounced key presses

// The descent's backdrop: a small picture blown up behind the whole descent view.
const sf::Vector2f spaceScale(30.f, 30.f);
const sf::Vector2f spacePosition(-2550.f, -3550.f);

// The zoomed-out view of the descent: mothership, falling package and the ground.
const sf::Vector2f descentCentre(1275.f, -1168.5f);
const sf::Vector2f descentSize(6000.f, 3000.f);

} // namespace

void Game::start() {
    assets::loadTexture(spaceTexture, "assets/images/space.png");
    spaceSprite.setTexture(spaceTexture, false);
    spaceSprite.setScale(spaceScale);
    spaceSprite.setPosition(spacePosition);
    colony.load();
    controller.keyDelay = keyDelay;
    controller.keyClock.restart();
    rig.setDefaults();
    world.load();
    hud.load();
}

void Game::frame(sf::RenderTarget& target, const sf::View& defaultView) {
    // Keys to state
    hud.state = controller.step(hud.state, rig);
    // Per-frame rules of every subsystem
    hud.state = hud.update(world, rig);
    // Machine effects, once a second
    hud.tickStats(colony);
    // Clear to opaque black
    target.clear(sf::Color(0, 0, 0, 255));
    // Draw passes chosen by the state
    const FramePasses passes = selectPasses(hud.state);
    if (passes.descent) {
        drawDescentPass(target);
        return;
    }
    drawLayerPass(target);
    if (passes.picture == FramePasses::TitlePicture)
        target.draw(hud.titleSprite, sf::RenderStates::Default);
    if (passes.picture == FramePasses::IntroPicture)
        target.draw(hud.introSprite, sf::RenderStates::Default);
    if (passes.world)
        drawWorldPass(target, defaultView);
    if (passes.menu)
        drawMenuPass(target, hud, world);
}

void Game::drawLayerPass(sf::RenderTarget& target) {
    // Drawn with whatever view the target has: the frame after a landing is zoomed out.
    target.draw(world.skySprite, sf::RenderStates::Default);
    target.draw(world.hillsSprite, sf::RenderStates::Default);
    target.draw(world.landscapeSprite, sf::RenderStates::Default);
}

void Game::drawWorldPass(sf::RenderTarget& target, const sf::View& defaultView) {
    target.setView(defaultView);
    // The carried machine joins the colony
    if (hud.state == PlaceMachine)
        placeCarriedMachine(scratchMachine, colony, rig, world, hud);
    // Machines, then the package on the ground
    colony.draw(target, world);
    drawLandedPackage(target, hud, world, rig);
    // The robot, holding its package between the arms
    target.draw(world.armInnerSprite, sf::RenderStates::Default);
    target.draw(world.bodySprite, sf::RenderStates::Default);
    target.draw(world.cabinSprite, sf::RenderStates::Default);
    target.draw(world.treadSprite, sf::RenderStates::Default);
    if (rig.carrying)
        target.draw(world.heldPackageSprite, sf::RenderStates::Default);
    target.draw(world.armOuterSprite, sf::RenderStates::Default);
    // Texts: labels, then the one message line
    target.draw(hud.statLabels, sf::RenderStates::Default);
    if (airDropLabelShows(hud)) {
        // The package the label names is the one on the ground, once it has landed
        rig.droppedType = hud.chosenType;
        drawAirDropLabel(target, hud);
    }
    drawCarryingPrompt(target, hud);
    drawMothershipPrompt(target, hud, colony.hasTower());
    if (hud.state == MissionComplete) {
        hud.messageText.setString(hud.winMessage);
        target.draw(hud.messageText, sf::RenderStates::Default);
    }
    // Stat bars
    for (const StatBar& bar : statBars)
        target.draw(hud.*bar.sprite, sf::RenderStates::Default);
}

void Game::drawDescentPass(sf::RenderTarget& target) {
    stepDescent(hud, world, rig, descentY);
    target.setView(sf::View(descentCentre, descentSize));
    target.draw(spaceSprite, sf::RenderStates::Default);
    target.draw(world.hillsSprite, sf::RenderStates::Default);
    target.draw(world.landscapeSprite, sf::RenderStates::Default);
    placeDescentSprites(world, descentY);
    target.draw(world.mothershipSprite, sf::RenderStates::Default);
    target.draw(world.packageSprite, sf::RenderStates::Default);
}
