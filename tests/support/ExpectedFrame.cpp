/*
 * Builds, from a Game's state, the list of draws and view changes a frame of that state should
 * make, then replays it onto a render target. The constructor chooses the screens (descent,
 * layers, title, intro, world, menu) and appends their steps in drawing order; sprites and texts
 * that must be moved, tinted or reworded are copied into deques, whose elements keep their
 * addresses, so each step can point at them. differingPixels then counts how far a rendered
 * picture departs from the real one.
 */
#include "support/ExpectedFrame.h"

#include <cstring>

#include <SFML/Graphics/RenderTarget.hpp>

#include "app/GameState.h"

namespace {

// Which of the World's icons shows the machine of each menu slot.
const int iconOfKind[6] = {3, 0, 5, 1, 2, 4};

// The grey, mostly transparent tint a locked machine's icon is drawn with; unlocked ones are drawn
// white.
const sf::Color lockedIcon(128, 128, 128, 86);

// Indexed by hud.chosenType to word the air-drop message.
const char* const machineNames[6] = {"Oxygenator",      "Solar Panel",          "Vaporizer",
                                     "Trash Compactor", "Toxic Waste Disposal", "Planter"};

// The states in which the robot, the machines, the labels and the bars are drawn over the layers.
bool showsWorld(int state) {
    switch (state) {
    case PlaceMachine:
    case PackageLanded:
    case ArmsExtended:
    case Carrying:
    case DropPackage:
    case Idle:
    case DriveRight:
    case DriveLeft:
    case MissionComplete:
        return true;
    default:
        return false;
    }
}

bool showsMenu(int state) {
    return state == OpenMenu || state == Menu || state == MenuNext || state == MenuPrevious;
}

} // namespace

// The descent returns before the layers are added, so it draws only its own scene under
// descentView.
ExpectedFrame::ExpectedFrame(const Game& game, const sf::View& defaultView,
                             const sf::View& layerView)
    : defaultView(defaultView), layerView(layerView),
      descentView(sf::Vector2f(1275.f, -1168.5f), sf::Vector2f(6000.f, 3000.f)) {
    const int state = game.hud.state;
    if (state == AirDropDescent) {
        addDescent(game);
        return;
    }
    addLayers(game);
    if (state == Title)
        add(game.hud.titleSprite);
    if (state == Intro)
        add(game.hud.introSprite);
    if (showsWorld(state))
        addWorld(game);
    if (showsMenu(state))
        addMenu(game);
}

// The first steps run under layerView; a Step with no drawable switches the view for every draw
// after it.
void ExpectedFrame::draw(sf::RenderTarget& target) const {
    target.setView(layerView);
    target.clear(sf::Color(0, 0, 0, 255));
    for (const Step& step : steps) {
        if (step.drawable)
            target.draw(*step.drawable, sf::RenderStates::Default);
        else
            target.setView(*step.view);
    }
}

// A deque keeps earlier elements in place on push_back, so references handed out here stay valid
// for the steps that point at them.
const sf::Sprite& ExpectedFrame::sprite(const sf::Sprite& original, sf::Vector2f position) {
    sprites.push_back(original);
    sprites.back().setPosition(position);
    return sprites.back();
}

const sf::Text& ExpectedFrame::message(const sf::Text& original, const sf::String& words) {
    texts.push_back(original);
    texts.back().setString(words);
    return texts.back();
}

void ExpectedFrame::addLayers(const Game& game) {
    add(game.world.skySprite);
    add(game.world.hillsSprite);
    add(game.world.landscapeSprite);
}

// The layers stay under layerView; everything from here on is drawn under defaultView.
void ExpectedFrame::addWorld(const Game& game) {
    const World& world = game.world;
    const Hud& hud = game.hud;
    const RobotRig& rig = game.rig;
    const sf::Vector2f landscape = world.landscapeSprite.getPosition();
    setView(defaultView);
    // Machines scroll with the landscape; then the package on the ground.
    bool towerStands = false;
    for (const Machine& machine : game.colony.machines) {
        // Machine positions are relative to the landscape, so they scroll with it.
        add(sprite(machine.sprite, machine.position + landscape));
        towerStands = towerStands || machine.kind == Tower;
    }
    // 2550 undoes landscapeStartX: at landscape x -3050, scrolled 500 px, the package lies at
    // packageOffset.x - 500 and packageOffset.y + 340.
    if (hud.state == PackageLanded || rig.droppedType >= 0)
        add(sprite(world.packageSprite,
                   {landscape.x + 2550.f + rig.packageOffset.x, rig.packageOffset.y + 340.f}));
    // The robot, the held package between its arms.
    add(world.armInnerSprite);
    add(world.bodySprite);
    add(world.cabinSprite);
    add(world.treadSprite);
    if (rig.carrying)
        add(world.heldPackageSprite);
    add(world.armOuterSprite);
    // Labels, then the one message the state shows, then the bars. (The frame of a
    // pick-up shows the label it held before, which this list does not know.)
    add(hud.statLabels);
    // Only the first matching message is added, so mission success outranks the air-drop name,
    // which outranks the two prompts.
    if (hud.state == MissionComplete)
        add(message(hud.messageText, "Mission Successful: You Kept it Alive!"));
    else if (hud.chosenType >= 0)
        add(message(hud.messageText, sf::String("Air Drop: ") + machineNames[hud.chosenType]));
    else if (hud.state == Carrying)
        add(message(hud.messageText, "Press \"Space\" to drop Package"));
    else if (hud.state == Idle && towerStands)
        add(message(hud.messageText, "Press \"X\" to Call the Mothership"));
    add(hud.oxygenBarSprite);
    add(hud.moistureBarSprite);
    add(hud.radiationBarSprite);
    add(hud.energyBarSprite);
}

void ExpectedFrame::addMenu(const Game& game) {
    const Hud& hud = game.hud;
    add(hud.panelSprite);
    // Slot kind shows the World's icon iconOfKind[kind], copied so its tint can follow hud.locked.
    for (int kind = 0; kind < 6; ++kind) {
        const sf::Sprite& icon = game.world.iconSprites[iconOfKind[kind]];
        sprites.push_back(icon);
        sprites.back().setColor(hud.locked[kind] ? lockedIcon : sf::Color::White);
        add(sprites.back());
    }
    // The selector is moved to the place of the selected slot.
    add(sprite(hud.selectorSprite, hud.selectorPositions[hud.selection]));
}

// The mothership copy is placed at (0, -2300) and tripled, and the package falls at the robot's x
// and the game's descentY.
void ExpectedFrame::addDescent(const Game& game) {
    const World& world = game.world;
    setView(descentView);
    add(game.spaceSprite);
    add(world.hillsSprite);
    add(world.landscapeSprite);
    sprites.push_back(world.mothershipSprite);
    sprites.back().setPosition(0.f, -2300.f);
    sprites.back().setScale(3.f, 3.f);
    add(sprites.back());
    add(sprite(world.packageSprite, {world.robotPosition.x, game.descentY}));
}

// Compares whole RGBA pixels, 4 bytes at a time; with sizes 2×2 and 3×3 it returns 4, the pixel
// count of the first image.
long differingPixels(const sf::Image& a, const sf::Image& b) {
    const sf::Vector2u size = a.getSize();
    if (size != b.getSize())
        return static_cast<long>(size.x) * size.y;
    const sf::Uint8* p = a.getPixelsPtr();
    const sf::Uint8* q = b.getPixelsPtr();
    long differing = 0;
    for (std::size_t i = 0; i < 4ull * size.x * size.y; i += 4)
        differing += std::memcmp(p + i, q + i, 4) != 0;
    return differing;
}
