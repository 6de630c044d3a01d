// The colony: where a placed machine stands and is drawn, with which image, and whether
// a tower stands.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include "support/AssetTree.h"
#include "support/Fixtures.h"

namespace {

struct MachineImage {
    int kind;
    const char* file;
    unsigned width, height;
    sf::Color colour;
    sf::Texture Colony::*texture;
};

// Every machine image at a size and colour of its own, none wider than 40 px.
const MachineImage machineImages[] = {
    {Tower, "tower-5g.png", 40, 70, sf::Color(250, 0, 250), &Colony::towerTexture},
    {Oxygenator, "mach-oxygen.png", 30, 20, sf::Color(0, 250, 0), &Colony::oxygenTexture},
    {SolarPanel, "mach-solar.png", 36, 16, sf::Color(0, 0, 250), &Colony::solarTexture},
    {Vaporizer, "mach-vapor.png", 28, 38, sf::Color(0, 250, 250), &Colony::vaporTexture},
    {TrashCompactor, "mach-incinerator.png", 34, 26, sf::Color(250, 250, 0),
     &Colony::incineratorTexture},
    {ToxicWasteDisposal, "mach-toxic.png", 20, 30, sf::Color(250, 120, 0), &Colony::toxicTexture},
    {Planter, "mach-planter.png", 24, 44, sf::Color(120, 250, 120), &Colony::planterTexture},
};

const MachineImage& imageOf(int kind) {
    for (const MachineImage& image : machineImages)
        if (image.kind == kind)
            return image;
    return imageOf(Planter); // any other kind shows the Planter
}

void writeMachineImages(AssetTree& tree) {
    for (const MachineImage& image : machineImages)
        tree.image(image.file, image.width, image.height, image.colour);
}

} // namespace

TEST(Colony, PlacedMachineStandsAtTheRobotAndScrollsWithTheLandscape) {
    struct Case {
        float placedAt, drawnAt; // landscape x at placement and when drawn
        sf::Vector2f position;   // relative to the landscape
        sf::Vector2f onScreen;
    };
    const Case cases[] = {
        {-2550.f, -2550.f, {2750.f, 45.f}, {200.f, 45.f}},
        {-2550.f, -2600.f, {2750.f, 45.f}, {150.f, 45.f}},
        {-2600.f, -2600.f, {2800.f, 45.f}, {200.f, 45.f}},
        {-3000.f, -2550.f, {3200.f, 45.f}, {650.f, 45.f}}, // right of the window
        {-3000.f, -3120.f, {3200.f, 45.f}, {80.f, 45.f}},
    };
    AssetTree tree;
    writeMachineImages(tree);
    TestGame t;
    t.player.startPlaying();
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.placedAt << " -> " << row.drawnAt);
        scrollTo(t.game->world, row.placedAt);
        setDownByHand(t, Tower);
        scrollTo(t.game->world, row.drawnAt);
        t.player.frame();

        const Machine& tower = t.game->colony.machines.back();
        EXPECT_EQ(tower.position, row.position);
        EXPECT_EQ(tower.sprite.getPosition(), row.onScreen);

        // The tower's picture is really there, and ends where the image ends. (The towers
        // of the rows before stand on the same line, no higher and no lower.)
        if (row.onScreen.x + 40.f > 600.f)
            continue;
        const sf::Image shot = t.screenshot();
        const auto x = static_cast<unsigned>(row.onScreen.x);
        EXPECT_EQ(shot.getPixel(x + 1, 46), sf::Color(250, 0, 250));
        EXPECT_EQ(shot.getPixel(x + 39, 45 + 69), sf::Color(250, 0, 250));
        EXPECT_NE(shot.getPixel(x + 1, 44), sf::Color(250, 0, 250));
        EXPECT_NE(shot.getPixel(x + 1, 45 + 70), sf::Color(250, 0, 250));
    }
    EXPECT_EQ(t.game->colony.machines.size(), std::size(cases));
}

TEST(Colony, TowerStandsFromTheFrameItIsPlaced) {
    TestGame t;
    // Title, intro, and the first frames of carrying: no tower yet.
    t.player.frame();
    EXPECT_FALSE(t.game->colony.hasTower());
    t.player.startPlaying();
    ASSERT_EQ(t.game->hud.state, Carrying);
    t.player.frames(5);
    EXPECT_FALSE(t.game->colony.hasTower());

    t.player.press(sf::Keyboard::Space);
    EXPECT_TRUE(t.game->colony.hasTower());
    EXPECT_EQ(t.game->hud.state, Idle);
    // The same frame already calls for the mothership.
    EXPECT_EQ(t.game->hud.messageText.getString(), "Press \"X\" to Call the Mothership");
}

TEST(Colony, HasTowerLooksForATowerAmongThePlacedMachines) {
    struct Case {
        std::vector<int> placed;
        bool tower;
    };
    const Case cases[] = {
        {{}, false},     {{Oxygenator}, false},       {{Planter, SolarPanel, 9}, false},
        {{Tower}, true}, {{Oxygenator, Tower}, true}, {{Tower, Vaporizer, Vaporizer}, true},
    };
    for (const Case& row : cases) {
        AssetTree noArt;
        Colony colony;
        for (int kind : row.placed) {
            Machine machine;
            machine.setType(kind);
            colony.place(machine);
        }
        ASSERT_EQ(colony.machines.size(), row.placed.size());
        EXPECT_EQ(colony.hasTower(), row.tower) << testing::PrintToString(row.placed);
    }
}

TEST(Colony, EachPlacedMachineShowsItsOwnWholeImage) {
    // The placement record is reused: a machine must not keep the rectangle of the one
    // placed before it, whatever the sizes of their images. Kinds outside 0 to 6 show
    // the Planter.
    const int kinds[] = {Tower,          Oxygenator,         SolarPanel, Vaporizer,
                         TrashCompactor, ToxicWasteDisposal, Planter,    9,
                         NoMachine};
    const float spacing = 45.f; // px between the machines on screen
    AssetTree tree;
    writeMachineImages(tree);
    TestGame t;
    t.player.standByTheTower(); // the tower at the start of the landscape
    for (int i = 1; i < static_cast<int>(std::size(kinds)); ++i) {
        scrollTo(t.game->world, -2550.f - spacing * static_cast<float>(i));
        setDownByHand(t, kinds[i]);
    }
    scrollTo(t.game->world, -2550.f);
    t.player.frame();

    const Colony& colony = t.game->colony;
    ASSERT_EQ(colony.machines.size(), std::size(kinds));
    const sf::Image shot = t.screenshot();
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        const Machine& machine = colony.machines[i];
        const MachineImage& image = imageOf(kinds[i]);
        EXPECT_EQ(machine.kind, kinds[i]);
        EXPECT_EQ(machine.sprite.getTexture(), &(colony.*image.texture));
        EXPECT_EQ(machine.sprite.getTextureRect(),
                  sf::IntRect(0, 0, static_cast<int>(image.width), static_cast<int>(image.height)));
        EXPECT_EQ(machine.sprite.getColor(), sf::Color::White);

        // Drawn at its own size: corners inside, nothing just right of or below it.
        const unsigned left = 200 + static_cast<unsigned>(spacing) * static_cast<unsigned>(i);
        const unsigned right = left + image.width - 1;
        const unsigned bottom = 45 + image.height - 1;
        EXPECT_EQ(machine.sprite.getPosition(), sf::Vector2f(static_cast<float>(left), 45.f));
        EXPECT_EQ(shot.getPixel(left, 45), image.colour);
        EXPECT_EQ(shot.getPixel(right, bottom), image.colour);
        EXPECT_NE(shot.getPixel(right + 1, 45), image.colour);
        EXPECT_NE(shot.getPixel(left, bottom + 1), image.colour);
    }
}

TEST(Colony, OxygenatorImageIsReadAgainAtEveryOxygenatorPlacement) {
    struct Step {
        int kind;
        unsigned width, height; // mach-oxygen.png on disk at the placement; 0: missing
        sf::Vector2u texture;   // size of the Oxygenator texture after the placement
    };
    const Step steps[] = {
        {Tower, 16, 24, {30, 20}},      // other kinds leave the loaded image alone
        {Oxygenator, 16, 24, {16, 24}}, // read again
        {Oxygenator, 22, 12, {22, 12}}, // and again
        {SolarPanel, 8, 8, {22, 12}},
        {Oxygenator, 0, 0, {22, 12}}, // a failed read keeps the image it had
    };
    AssetTree tree;
    writeMachineImages(tree); // mach-oxygen.png starts out 30 by 20
    TestGame t;
    t.player.startPlaying();
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.kind << " " << step.width << "x" << step.height);
        if (step.width == 0)
            tree.removeImage("mach-oxygen.png");
        else
            tree.image("mach-oxygen.png", step.width, step.height, sf::Color::Green);
        setDownByHand(t, step.kind);
        EXPECT_EQ(t.game->colony.oxygenTexture.getSize(), step.texture);
    }
    // Every Oxygenator shows the one Oxygenator texture.
    for (const Machine& machine : t.game->colony.machines) {
        if (machine.kind == Oxygenator) {
            EXPECT_EQ(machine.sprite.getTexture(), &t.game->colony.oxygenTexture);
        }
    }
}

TEST(Colony, DrawsOnlyPlacedMachines) {
    struct Case {
        const char* name;
        bool unplacedTower; // a record with placed false in the list
        bool tower;         // what hasTower answers
    };
    const Case cases[] = {
        {"empty", false, false},
        // The list is scanned for the kind alone, but drawing skips unplaced records.
        {"unplaced tower", true, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        AssetTree tree;
        writeMachineImages(tree);
        Colony colony;
        colony.load();
        if (row.unplacedTower) {
            Machine machine;
            machine.setType(Tower);
            machine.sprite.setTexture(colony.towerTexture, false);
            machine.sprite.setTextureRect({0, 0, 40, 70});
            machine.position = {2750.f, 45.f};
            colony.machines.push_back(machine);
        }
        World world; // the landscape unscrolled: the tower would stand at x 200
        scrollTo(world, landscapeStartX);
        sf::RenderTexture picture;
        ASSERT_TRUE(picture.create(600, 337));
        const sf::Color background(1, 2, 3);
        picture.clear(background);
        colony.draw(picture, world);
        picture.display();

        const sf::Image shot = picture.getTexture().copyToImage();
        int drawn = 0;
        for (unsigned y = 0; y < shot.getSize().y; ++y)
            for (unsigned x = 0; x < shot.getSize().x; ++x)
                drawn += shot.getPixel(x, y) != background;
        EXPECT_EQ(drawn, 0);
        EXPECT_EQ(colony.hasTower(), row.tower);
    }
}
