// The files under assets/: every one the game reads is there, SFML decodes it, and its
// size fits the layout the game draws it in. Measured with SFML, as the game sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "support/TestGame.h"

namespace sf {
// Sizes read as "600x337" in failure messages.
void PrintTo(const Vector2u& size, std::ostream* out) { *out << size.x << "x" << size.y; }
} // namespace sf

namespace {

enum class Kind { Image, Font, Sound, Tune };

struct Asset {
    const char* path;
    Kind kind;
};

// Every file the game loads, as its code names them.
const Asset gameAssets[] = {
    {"assets/images/space.png", Kind::Image},
    {"assets/images/sky-prelim.png", Kind::Image},
    {"assets/images/parallax-prelim.png", Kind::Image},
    {"assets/images/landscape-prelim.png", Kind::Image},
    {"assets/images/robot-arm-outer.png", Kind::Image},
    {"assets/images/robot-arm-outer-ext.png", Kind::Image},
    {"assets/images/robot-arm-inner.png", Kind::Image},
    {"assets/images/robot-arm-inner-ext.png", Kind::Image},
    {"assets/images/robot-cabin.png", Kind::Image},
    {"assets/images/robot-body.png", Kind::Image},
    {"assets/images/airdrop.png", Kind::Image},
    {"assets/images/robot-tread1.png", Kind::Image},
    {"assets/images/robot-tread2.png", Kind::Image},
    {"assets/images/robot-tread3.png", Kind::Image},
    {"assets/images/solar-panel-icon.png", Kind::Image},
    {"assets/images/trashincinerator-icon.png", Kind::Image},
    {"assets/images/toxic-waste-icon.png", Kind::Image},
    {"assets/images/oxygenizer-icon.png", Kind::Image},
    {"assets/images/planter-icon.png", Kind::Image},
    {"assets/images/vaporizer-icon.png", Kind::Image},
    {"assets/images/mothership.png", Kind::Image},
    {"assets/images/tower-5g.png", Kind::Image},
    {"assets/images/mach-oxygen.png", Kind::Image},
    {"assets/images/mach-planter.png", Kind::Image},
    {"assets/images/mach-solar.png", Kind::Image},
    {"assets/images/mach-toxic.png", Kind::Image},
    {"assets/images/mach-incinerator.png", Kind::Image},
    {"assets/images/mach-vapor.png", Kind::Image},
    {"assets/images/title-prelim.png", Kind::Image},
    {"assets/images/intro-prelim.png", Kind::Image},
    {"assets/images/Selector-icon.png", Kind::Image},
    {"assets/font/Minecraft.ttf", Kind::Font},
    {"assets/sound/Powerup7.wav", Kind::Sound},
    {"assets/sound/bksong.ogg", Kind::Tune},
};

constexpr float windowWidth = 600.f;
constexpr float windowHeight = 337.f;
constexpr float groundY = 262.f; // where the treads, machines and package meet the ground

sf::Vector2u imageSize(const std::string& path) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(path)) << path;
    return image.getSize();
}

// The lowest row with any visible pixel, or -1 for an empty image.
int lowestInkedRow(const sf::Image& image) {
    const sf::Vector2u size = image.getSize();
    for (int y = static_cast<int>(size.y) - 1; y >= 0; --y)
        for (unsigned x = 0; x < size.x; ++x)
            if (image.getPixel(x, static_cast<unsigned>(y)).a > 0)
                return y;
    return -1;
}

// Every "assets/..." string literal in the game's sources.
std::set<std::string> pathsNamedInCode() {
    const std::regex literal("\"(assets/[^\"]+)\"");
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("src")) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            paths.insert((*it)[1].str());
    }
    return paths;
}

bool contains(const sf::FloatRect& outer, const sf::FloatRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

std::string describe(const sf::FloatRect& r) {
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ") to (" << r.left + r.width << ", "
        << r.top + r.height << ")";
    return out.str();
}

} // namespace

TEST(Assets, TableNamesExactlyTheFilesTheCodeLoads) {
    std::set<std::string> listed;
    for (const Asset& asset : gameAssets)
        listed.insert(asset.path);
    const std::set<std::string> named = pathsNamedInCode();
    for (const std::string& path : named)
        EXPECT_TRUE(listed.count(path)) << path << " is loaded by the game but not checked here";
    for (const std::string& path : listed)
        EXPECT_TRUE(named.count(path))
            << path << " is checked here but the game no longer loads it";
}

TEST(Assets, EveryFileExistsAndDecodes) {
    for (const Asset& asset : gameAssets) {
        SCOPED_TRACE(asset.path);
        ASSERT_TRUE(std::filesystem::is_regular_file(asset.path));
        switch (asset.kind) {
        case Kind::Image: {
            sf::Image image;
            EXPECT_TRUE(image.loadFromFile(asset.path));
            // The game draws through textures: the GPU must take the whole image.
            sf::Texture texture;
            EXPECT_TRUE(texture.loadFromFile(asset.path));
            EXPECT_EQ(texture.getSize(), image.getSize());
            break;
        }
        case Kind::Font: {
            sf::Font font;
            ASSERT_TRUE(font.loadFromFile(asset.path));
            EXPECT_GT(font.getGlyph('A', 16, false).advance, 0.f);
            break;
        }
        case Kind::Sound: {
            sf::SoundBuffer buffer;
            ASSERT_TRUE(buffer.loadFromFile(asset.path));
            EXPECT_GT(buffer.getSampleCount(), 0u);
            break;
        }
        case Kind::Tune: {
            sf::Music music;
            EXPECT_TRUE(music.openFromFile(asset.path));
            break;
        }
        }
    }
}

// A sprite keeps the texture rectangle of the first image it gets, so an image that
// replaces another later must be exactly as large, or it is cropped or stretched out.
TEST(Assets, AlternateImagesMatchTheFirst) {
    struct Case {
        const char* first;
        const char* alternate;
    };
    const Case cases[] = {
        {"assets/images/robot-tread1.png", "assets/images/robot-tread2.png"},
        {"assets/images/robot-tread1.png", "assets/images/robot-tread3.png"},
        {"assets/images/robot-arm-inner.png", "assets/images/robot-arm-inner-ext.png"},
        {"assets/images/robot-arm-outer.png", "assets/images/robot-arm-outer-ext.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternate);
        EXPECT_EQ(imageSize(c.alternate), imageSize(c.first));
    }
}

// Machines, the package and the treads are drawn at fixed places; their lowest visible
// row must land on the ground line, neither floating above it nor sunk into it.
TEST(Assets, StandingImagesMeetTheGroundLine) {
    struct Case {
        const char* path;
        float originRow; // texture row drawn at originY
        float originY;   // screen y of that row
        float scale;
    };
    // Machines stand 15 px above the robot's anchor (y 60); the package lies at y 190; the
    // tread is drawn at scale 0.75 with its origin row 230 on the ground.
    const Case cases[] = {
        {"assets/images/tower-5g.png", 0.f, 45.f, 1.f},
        {"assets/images/mach-oxygen.png", 0.f, 45.f, 1.f},
        {"assets/images/mach-planter.png", 0.f, 45.f, 1.f},
        {"assets/images/mach-solar.png", 0.f, 45.f, 1.f},
        {"assets/images/mach-toxic.png", 0.f, 45.f, 1.f},
        {"assets/images/mach-incinerator.png", 0.f, 45.f, 1.f},
        {"assets/images/mach-vapor.png", 0.f, 45.f, 1.f},
        {"assets/images/airdrop.png", 0.f, 190.f, 1.f},
        {"assets/images/robot-tread1.png", 230.f, groundY, 0.75f},
        {"assets/images/robot-tread2.png", 230.f, groundY, 0.75f},
        {"assets/images/robot-tread3.png", 230.f, groundY, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(c.path));
        const int row = lowestInkedRow(image);
        ASSERT_GE(row, 0) << "nothing visible";
        const float bottom = c.originY + (static_cast<float>(row) + 1.f - c.originRow) * c.scale;
        EXPECT_FLOAT_EQ(bottom, groundY) << "lowest visible row " << row;
    }
    // The ground itself is solid along the line the whole width of the layer, so nothing
    // stands over a hole wherever the robot has driven.
    sf::Image landscape;
    ASSERT_TRUE(landscape.loadFromFile("assets/images/landscape-prelim.png"));
    int holes = 0;
    for (unsigned x = 0; x < landscape.getSize().x; ++x)
        holes += landscape.getPixel(x, static_cast<unsigned>(groundY)).a < 255;
    EXPECT_EQ(holes, 0) << "columns where the ground line is not solid";
}

// Driving keeps the landscape's x between -2550 and a step past -4500, and the sky and
// hills move at a fifth and three fifths of its rate; every layer covers the window
// throughout.
TEST(Assets, LayersCoverTheWindowAtEveryScroll) {
    constexpr float landscapeStart = -2550.f;
    constexpr float landscapeFarthest = -4500.025f;
    constexpr float landscapeRate = 0.025f;
    struct Case {
        const char* path;
        float startX;
        float rate; // px per frame of driving
    };
    const Case cases[] = {
        {"assets/images/sky-prelim.png", 0.f, 0.005f},
        {"assets/images/parallax-prelim.png", -2550.f, 0.015f},
        {"assets/images/landscape-prelim.png", landscapeStart, landscapeRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const sf::Vector2u size = imageSize(c.path);
        const float travel = (landscapeStart - landscapeFarthest) * c.rate / landscapeRate;
        const float farthestX = c.startX - travel;
        // Each frame's step is rounded to the float grid at the layer's x, which at these
        // magnitudes drifts the layers by up to about 1% of their travel.
        const float drift = 0.02f * travel;
        EXPECT_LE(c.startX, 0.f);
        EXPECT_GE(farthestX + static_cast<float>(size.x), windowWidth + drift)
            << "width " << size.x << " leaves the right edge bare at x " << farthestX;
        EXPECT_GE(static_cast<float>(size.y), windowHeight);
    }
}

TEST(Assets, PicturesFillTheWindow) {
    for (const char* path : {"assets/images/title-prelim.png", "assets/images/intro-prelim.png"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(imageSize(path), sf::Vector2u(600, 337));
    }
}

// The tune loops under the whole game: it must be long enough not to wear on the ear,
// and its end must join its start without a click.
TEST(Assets, TuneLoopsSeamlesslyAndTheCueIsShort) {
    sf::Music tune;
    ASSERT_TRUE(tune.openFromFile("assets/sound/bksong.ogg"));
    EXPECT_GE(tune.getDuration().asSeconds(), 30.f);

    sf::SoundBuffer song;
    ASSERT_TRUE(song.loadFromFile("assets/sound/bksong.ogg"));
    const sf::Int16* samples = song.getSamples();
    const std::size_t channels = song.getChannelCount();
    const std::size_t frames = song.getSampleCount() / channels;
    ASSERT_GT(frames, 2u);
    for (std::size_t ch = 0; ch < channels; ++ch) {
        SCOPED_TRACE("channel " + std::to_string(ch));
        std::vector<int> steps;
        steps.reserve(frames - 1);
        for (std::size_t i = 1; i < frames; ++i)
            steps.push_back(
                std::abs(samples[i * channels + ch] - samples[(i - 1) * channels + ch]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int ordinaryStep = steps[steps.size() * 99 / 100];
        const int seamStep = std::abs(samples[ch] - samples[(frames - 1) * channels + ch]);
        EXPECT_LE(seamStep, ordinaryStep)
            << "the loop point jumps more than 99% of the tune's steps";
    }

    sf::SoundBuffer cue;
    ASSERT_TRUE(cue.loadFromFile("assets/sound/Powerup7.wav"));
    EXPECT_GT(cue.getDuration().asSeconds(), 0.05f);
    EXPECT_LE(cue.getDuration().asSeconds(), 1.f);
}

// The layout checks read the places, scales and texts from the real game once it has
// loaded its files.

TEST(AssetLayout, MenuIconsFillTheirCellsInsideTheirSelectors) {
    TestGame t;
    t.player.frame(); // lays the icons out
    const Hud& hud = t.game->hud;
    const sf::FloatRect panel = hud.panelSprite.getGlobalBounds();
    std::vector<sf::FloatRect> icons;
    for (const sf::Sprite& icon : t.game->world.iconSprites)
        icons.push_back(icon.getGlobalBounds());

    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        sf::FloatRect selector = hud.selectorSprite.getLocalBounds();
        selector.left = hud.selectorPositions[slot].x;
        selector.top = hud.selectorPositions[slot].y;
        EXPECT_TRUE(contains(panel, selector)) << describe(selector);
        // Exactly one icon sits in the frame, filling it all but its 2.5 px margin, and no
        // other icon reaches under it.
        int framed = 0;
        for (const sf::FloatRect& icon : icons) {
            if (contains(selector, icon)) {
                ++framed;
                EXPECT_NEAR(selector.width - icon.width, 5.f, 0.5f);
                EXPECT_NEAR(selector.height - icon.height, 5.f, 0.5f);
            } else {
                EXPECT_FALSE(selector.intersects(icon)) << describe(icon);
            }
        }
        EXPECT_EQ(framed, 1);
    }
}

TEST(AssetLayout, TextsFitTheWindowAndLabelsSitBesideTheirBars) {
    TestGame t;
    const Hud& hud = t.game->hud;
    const unsigned size = hud.messageText.getCharacterSize();

    std::vector<sf::String> messages = {hud.winMessage, hud.dropPrompt, hud.callPrompt};
    messages.insert(messages.end(), std::begin(hud.airDropLabels), std::end(hud.airDropLabels));
    for (const sf::String& message : messages) {
        SCOPED_TRACE(message.toAnsiString());
        sf::Text text(message, hud.font, size);
        text.setPosition(hud.messageText.getPosition());
        const sf::FloatRect bounds = text.getGlobalBounds();
        EXPECT_GT(bounds.width, 0.f);
        EXPECT_LE(bounds.left + bounds.width, windowWidth);
    }

    // One label per line, each level with its bar and ending before it.
    const sf::Sprite* bars[] = {&hud.oxygenBarSprite, &hud.moistureBarSprite,
                                &hud.radiationBarSprite, &hud.energyBarSprite};
    std::vector<std::string> labels;
    std::istringstream lines(hud.statLabels.getString().toAnsiString());
    for (std::string line; std::getline(lines, line);)
        labels.push_back(line);
    ASSERT_EQ(labels.size(), 4u);
    const unsigned labelSize = hud.statLabels.getCharacterSize();
    const float lineSpacing = hud.font.getLineSpacing(labelSize);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        sf::Text text(labels[i], hud.font, labelSize);
        text.setPosition(hud.statLabels.getPosition() +
                         sf::Vector2f(0.f, lineSpacing * static_cast<float>(i)));
        const sf::FloatRect ink = text.getGlobalBounds();
        const sf::Vector2f barPosition = bars[i]->getPosition();
        const float barHeight = static_cast<float>(bars[i]->getTextureRect().height);
        EXPECT_LE(ink.left + ink.width, barPosition.x - 2.f) << "runs into its bar";
        const float middle = ink.top + ink.height / 2.f;
        EXPECT_GE(middle, barPosition.y) << describe(ink);
        EXPECT_LE(middle, barPosition.y + barHeight) << describe(ink);
    }
}

TEST(AssetLayout, DescentViewShowsBackdropShipAndPackage) {
    TestGame t;
    t.player.standByTheTower();
    t.player.order(Oxygenator); // the first frame of the descent
    ASSERT_EQ(t.game->hud.state, AirDropDescent);

    const sf::View& view = t.target.getView();
    const sf::FloatRect shown(view.getCenter() - view.getSize() / 2.f, view.getSize());
    const sf::FloatRect space = t.game->spaceSprite.getGlobalBounds();
    const sf::FloatRect ship = t.game->world.mothershipSprite.getGlobalBounds();
    const sf::FloatRect package = t.game->world.packageSprite.getGlobalBounds();
    SCOPED_TRACE("view " + describe(shown));
    EXPECT_TRUE(contains(space, shown)) << "backdrop " << describe(space);
    EXPECT_TRUE(contains(shown, ship)) << "mothership " << describe(ship);
    // The package drops out of the ship's belly: under the hull, and one step below it.
    EXPECT_GE(package.left, ship.left) << describe(package);
    EXPECT_LE(package.left + package.width, ship.left + ship.width) << describe(package);
    EXPECT_GE(package.top, ship.top + ship.height);
    EXPECT_LE(package.top, ship.top + ship.height + 12.f);
}
