// The air-drop menu: where the selector goes over locked slots, which machine it
// orders, how fast a held key moves it, and what the menu shows.
#include <array>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "support/AssetTree.h"
#include "support/TestGame.h"
#include "ui/Menu.h"

namespace {

using Locks = std::array<bool, 6>; // by slot: Oxygenator, Solar Panel, Vaporizer, Trash
                                   // Compactor, Toxic Waste Disposal, Planter
const Locks atStart = {false, true, true, true, true, true};
const Locks allOpen = {false, false, false, false, false, false};

void setLocks(bool (&locked)[orderableKinds], const Locks& locks) {
    for (int slot = 0; slot < 6; ++slot)
        locked[slot] = locks[static_cast<std::size_t>(slot)];
}

struct Icon {
    const char* file;
    sf::Color colour;
    int sprite;            // the World's icon sprite that shows this file
    sf::Vector2f position; // of the slot
};

// By slot. Solid 100 by 100 images, each of its own colour.
const Icon icons[6] = {
    {"oxygenizer-icon.png", sf::Color(200, 30, 30), 3, {125.f, 80.f}},
    {"solar-panel-icon.png", sf::Color(30, 200, 30), 0, {245.f, 80.f}},
    {"vaporizer-icon.png", sf::Color(30, 30, 200), 5, {365.f, 80.f}},
    {"trashincinerator-icon.png", sf::Color(200, 200, 30), 1, {125.f, 200.f}},
    {"toxic-waste-icon.png", sf::Color(200, 30, 200), 2, {245.f, 200.f}},
    {"planter-icon.png", sf::Color(30, 200, 200), 4, {365.f, 200.f}},
};
const unsigned iconSize = 100;
const sf::Color selectorColour(250, 120, 0);
const unsigned selectorSize = 10;

void writeMenuImages(AssetTree& tree) {
    for (const Icon& icon : icons)
        tree.image(icon.file, iconSize, iconSize, icon.colour);
    tree.image("Selector-icon.png", selectorSize, selectorSize, selectorColour);
}

// An icon drawn dimmed onto the white panel: its colour darkened by half and mostly
// see-through.
sf::Color dimmed(sf::Color colour) {
    auto channel = [](sf::Uint8 value) {
        const double alpha = 86.0 / 255.0;
        return value * 128.0 / 255.0 * alpha + 255.0 * (1.0 - alpha);
    };
    return sf::Color(static_cast<sf::Uint8>(channel(colour.r) + 0.5),
                     static_cast<sf::Uint8>(channel(colour.g) + 0.5),
                     static_cast<sf::Uint8>(channel(colour.b) + 0.5));
}

bool near(sf::Color a, sf::Color b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

} // namespace

TEST(Menu, SelectorSkipsLockedMachinesByItsRules) {
    // Right makes the state MenuNext, Left MenuPrevious.
    struct Case {
        const char* name;
        Locks locks;
        int from;
        int state;
        int to;
    };
    const Case cases[] = {
        {"start: Right stays on the Oxygenator", atStart, 0, MenuNext, 0},
        {"start: Left onto the locked Planter jumps to slot 0", atStart, 0, MenuPrevious, 0},
        {"Right moves on", allOpen, 0, MenuNext, 1},
        {"Right moves on to the last slot", allOpen, 4, MenuNext, 5},
        {"Right wraps from the last slot", allOpen, 5, MenuNext, 0},
        {"Left moves back", allOpen, 3, MenuPrevious, 2},
        {"Left moves back to the first slot",
         {false, false, true, true, true, true},
         1,
         MenuPrevious,
         0},
        {"Left wraps to an unlocked Planter",
         {false, true, true, true, true, false},
         0,
         MenuPrevious,
         5},
        {"Right onto a locked slot stays", {false, false, false, true, true, true}, 2, MenuNext, 2},
        {"Right cannot pass a locked slot to unlocked ones",
         {false, false, false, true, false, false},
         2,
         MenuNext,
         2},
        {"Left onto a locked slot jumps to slot 0",
         {false, false, false, true, true, false},
         5,
         MenuPrevious,
         0},
        {"Left onto a locked slot jumps to slot 0, not back",
         {false, true, false, true, true, true},
         2,
         MenuPrevious,
         0},
        // A frame of the menu with no key leaves the selector where it is.
        {"no key", {false, true, false, true, true, true}, 2, Menu, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        bool locked[orderableKinds];
        setLocks(locked, row.locks);
        EXPECT_EQ(moveSelection(row.state, row.from, locked), row.to);
    }
}

TEST(Menu, OrderedMachineFollowsTheSelectorInEveryMenuFrame) {
    struct Step {
        sf::Keyboard::Key key; // KeyCount: no key, a few frames
        int selection;
    };
    const Step steps[] = {
        {sf::Keyboard::KeyCount, 0}, {sf::Keyboard::Right, 1}, {sf::Keyboard::KeyCount, 1},
        {sf::Keyboard::Right, 2},    {sf::Keyboard::Right, 3}, {sf::Keyboard::Left, 2},
        {sf::Keyboard::Left, 1},     {sf::Keyboard::Left, 0},  {sf::Keyboard::Left, 5},
        {sf::Keyboard::KeyCount, 5},
    };
    AssetTree noArt;
    TestGame t;
    Hud& hud = t.game->hud;
    t.player.standByTheTower();
    setLocks(hud.locked, allOpen);
    t.player.press(sf::Keyboard::X);
    for (const Step& step : steps) {
        if (step.key == sf::Keyboard::KeyCount) {
            hud.chosenType = NoMachine; // whatever it was, a menu frame sets it again
            t.player.frames(3);
        } else {
            t.player.press(step.key);
        }
        EXPECT_EQ(hud.state, Menu);
        EXPECT_EQ(hud.selection, step.selection);
        EXPECT_EQ(hud.chosenType, step.selection);
    }
    // Enter orders the machine under the selector.
    t.player.press(sf::Keyboard::Enter);
    EXPECT_EQ(hud.state, AirDropDescent);
    EXPECT_EQ(hud.chosenType, Planter);
    EXPECT_EQ(hud.selection, Planter);
}

TEST(Menu, OpensOnTheFirstSlotWhateverWasSelectedBefore) {
    bool locked[orderableKinds];
    setLocks(locked, allOpen);
    for (int previous = 0; previous < 6; ++previous)
        EXPECT_EQ(moveSelection(OpenMenu, previous, locked), 0) << "from slot " << previous;

    // In the frame: the order follows the selector back to the first slot.
    AssetTree noArt;
    TestGame t;
    Hud& hud = t.game->hud;
    t.player.standByTheTower();
    setLocks(hud.locked, allOpen);
    hud.selection = 5; // left over from the last order
    t.player.press(sf::Keyboard::X);
    EXPECT_EQ(hud.state, Menu);
    EXPECT_EQ(hud.selection, 0);
    EXPECT_EQ(hud.chosenType, Oxygenator);
}

TEST(Menu, HeldRightMovesAtMostOncePerKeyDelay) {
    AssetTree noArt;
    TestGame t;
    Hud& hud = t.game->hud;
    t.player.standByTheTower();
    setLocks(hud.locked, allOpen);
    t.player.press(sf::Keyboard::X); // the last accepted press

    const float frameSeconds = 0.01f;
    t.player.hold(sf::Keyboard::Right);
    std::vector<float> moves; // seconds after X at which the selector moved
    int selection = hud.selection;
    for (int i = 1; i <= 130; ++i) {
        t.player.frame(frameSeconds);
        if (hud.selection != selection) {
            EXPECT_EQ(hud.selection, (selection + 1) % 6) << "one slot per accepted press";
            selection = hud.selection;
            moves.push_back(static_cast<float>(i) * frameSeconds);
        }
    }
    // Each move comes on the first frame more than 0.19 s after the one before.
    ASSERT_FALSE(moves.empty());
    float last = 0.f;
    for (float move : moves) {
        EXPECT_NEAR(move - last, 0.2f, 1e-4f);
        last = move;
    }
    EXPECT_GT(last, 1.f); // it kept moving while held
}

TEST(Menu, PassDrawsThePanelTheIconsAndTheSelector) {
    struct Case {
        const char* name;
        Locks locks;
        int selection;
    };
    const Case cases[] = {
        {"start", atStart, 0},
        {"first three open", {false, false, false, true, true, true}, 2},
        {"all open", allOpen, 4},
        {"planter open", {false, true, true, true, true, false}, 5},
    };
    AssetTree tree;
    writeMenuImages(tree);
    TestGame t;
    Hud& hud = t.game->hud;
    World& world = t.game->world;
    t.player.standByTheTower();
    t.player.press(sf::Keyboard::X);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        setLocks(hud.locked, row.locks);
        hud.selection = row.selection;
        t.player.frame();
        ASSERT_EQ(hud.state, Menu);
        const sf::Image shot = t.screenshot();

        // The white panel from (100, 70) to (500, 320); nothing else drawn around it.
        EXPECT_EQ(shot.getPixel(105, 75), sf::Color::White);
        EXPECT_EQ(shot.getPixel(499, 319), sf::Color::White);
        EXPECT_EQ(shot.getPixel(100, 70), sf::Color::White);
        EXPECT_NE(shot.getPixel(99, 75), sf::Color::White);
        EXPECT_NE(shot.getPixel(105, 69), sf::Color::White);
        EXPECT_NE(shot.getPixel(500, 319), sf::Color::White);
        EXPECT_NE(shot.getPixel(499, 320), sf::Color::White);

        for (int slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE(slot);
            const Icon& icon = icons[slot];
            const sf::Sprite& sprite = world.iconSprites[icon.sprite];
            const bool locked = row.locks[static_cast<std::size_t>(slot)];
            EXPECT_EQ(sprite.getColor(), locked ? sf::Color(128, 128, 128, 86) : sf::Color::White);
            EXPECT_EQ(sprite.getPosition(), icon.position);
            EXPECT_EQ(sprite.getScale(), sf::Vector2f(0.4287f, 0.4297f));

            // The slot shows its machine's icon, about 43 px square.
            const auto x = static_cast<unsigned>(icon.position.x);
            const auto y = static_cast<unsigned>(icon.position.y);
            const sf::Color shown = locked ? dimmed(icon.colour) : icon.colour;
            EXPECT_TRUE(near(shot.getPixel(x + 21, y + 21), shown));
            EXPECT_TRUE(near(shot.getPixel(x + 42, y + 42), shown));
            EXPECT_EQ(shot.getPixel(x + 43, y + 21), sf::Color::White);
            EXPECT_EQ(shot.getPixel(x + 21, y + 43), sf::Color::White);
        }

        // The selector over the top-left corner of the selected slot's icon.
        const sf::Vector2f at = hud.selectorPositions[row.selection];
        EXPECT_EQ(hud.selectorSprite.getPosition(), at);
        const auto x = static_cast<unsigned>(at.x);
        const auto y = static_cast<unsigned>(at.y);
        EXPECT_EQ(shot.getPixel(x + 1, y + 1), selectorColour);
        EXPECT_EQ(shot.getPixel(x + selectorSize - 2, y + selectorSize - 2), selectorColour);
        EXPECT_NE(shot.getPixel(x - 2, y + 2), selectorColour);
        EXPECT_NE(shot.getPixel(x + selectorSize + 2, y + 2), selectorColour);
        for (int slot = 0; slot < 6; ++slot) {
            const sf::Vector2f other = hud.selectorPositions[slot];
            if (slot != row.selection) {
                EXPECT_NE(shot.getPixel(static_cast<unsigned>(other.x) + 1,
                                        static_cast<unsigned>(other.y) + 1),
                          selectorColour)
                    << "no selector on slot " << slot;
            }
        }
    }
}

TEST(Menu, IconsAreLaidOutInEveryState) {
    AssetTree noArt;
    TestGame t;
    t.player.frame(); // the title screen
    for (int slot = 0; slot < 6; ++slot) {
        const sf::Sprite& sprite = t.game->world.iconSprites[icons[slot].sprite];
        EXPECT_EQ(sprite.getPosition(), icons[slot].position) << slot;
        EXPECT_EQ(sprite.getScale(), sf::Vector2f(0.4287f, 0.4297f)) << slot;
    }
}
