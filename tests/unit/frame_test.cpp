// The frame: what each state's frame shows on screen, drawn in the right order, and the
// values every object holds once the game has started.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/FramePasses.h"
#include "app/GameState.h"
#include "support/Checks.h"
#include "support/ExpectedFrame.h"
#include "support/Fixtures.h"

namespace {

const sf::Color skyColour(20, 40, 160);
const sf::Color titleColour(200, 0, 200);
const sf::Color introColour(0, 200, 200);
const sf::Color spaceColour(10, 90, 10);
const sf::Color black(0, 0, 0);
const sf::Color white(255, 255, 255);
const sf::Color red(255, 0, 0);

// Points that nothing but the layers covers in the planet view: left of the robot and
// below the stat labels.
const sf::Vector2u openGround[] = {{20, 150}, {20, 320}, {60, 250}};
// Inside the oxygen bar (about 1.35 px wide at the start) and the radiation bar (73.8 px).
const sf::Vector2u oxygenBar(100, 10);
const sf::Vector2u radiationBar(150, 58);
// The menu panel's left and top margins, clear of the icons and the selector.
const sf::Vector2u panelMargin[] = {{101, 71}, {110, 318}, {498, 73}};
// A point of the panel's margin that nothing of the world pass covers.
const sf::Vector2u panelCorner(110, 318);
// Inside the sky picture drawn through the zoomed-out descent view: x 172.5 to 232.5,
// y 299.8 to 337.
const sf::Vector2u zoomedSky(195, 320);

void expectPixel(const sf::Image& shot, sf::Vector2u at, sf::Color colour) {
    const sf::Color seen = shot.getPixel(at.x, at.y);
    EXPECT_EQ(describe(seen), describe(colour)) << "at (" << at.x << ", " << at.y << ")";
}

// The real game with solid colours in place of the sky, the title and intro pictures
// and the descent backdrop, and with see-through hills and landscape, so that which pass
// drew what can be told whatever the art looks like.
struct PaintedGame : TestGame {
    PaintedGame() {
        paint(sky, 600, 337, skyColour);
        paint(title, 600, 337, titleColour);
        paint(intro, 600, 337, introColour);
        paint(space, 300, 200, spaceColour);
        paint(clear, 1, 1, sf::Color::Transparent);
        game->world.skySprite.setTexture(sky, true);
        game->world.hillsSprite.setTexture(clear, true);
        game->world.landscapeSprite.setTexture(clear, true);
        game->hud.titleSprite.setTexture(title, true);
        game->hud.introSprite.setTexture(intro, true);
        game->spaceSprite.setTexture(space, true);
    }

    static void paint(sf::Texture& texture, unsigned width, unsigned height, sf::Color colour) {
        sf::Image image;
        image.create(width, height, colour);
        texture.loadFromImage(image);
    }

    sf::Texture sky, title, intro, space, clear;
};

enum Picture {
    TitleScreen,  // the title picture over everything
    IntroScreen,  // the intro picture over everything
    PlanetView,   // the layers, and the stat bars of the world pass
    MenuScreen,   // the layers and the white panel, no bars
    DescentView,  // the backdrop from far away, no sky, no bars
    LandingAfter, // the frame after a landing: the layers zoomed out, then the world pass
    LayersAlone,  // the layers and nothing over them: no bars, no panel
};

void expectPicture(const sf::Image& shot, Picture picture) {
    switch (picture) {
    case TitleScreen:
    case IntroScreen: {
        const sf::Color colour = picture == TitleScreen ? titleColour : introColour;
        for (sf::Vector2u at : openGround)
            expectPixel(shot, at, colour);
        for (sf::Vector2u at : panelMargin)
            expectPixel(shot, at, colour);
        expectPixel(shot, oxygenBar, colour);
        expectPixel(shot, radiationBar, colour);
        break;
    }
    case PlanetView:
        for (sf::Vector2u at : openGround)
            expectPixel(shot, at, skyColour);
        expectPixel(shot, panelCorner, skyColour);
        expectPixel(shot, oxygenBar, red);
        expectPixel(shot, radiationBar, red);
        break;
    case MenuScreen:
        for (sf::Vector2u at : panelMargin)
            expectPixel(shot, at, white);
        expectPixel(shot, {20, 320}, skyColour);
        expectPixel(shot, oxygenBar, skyColour);
        expectPixel(shot, radiationBar, skyColour);
        break;
    case DescentView:
        for (sf::Vector2u at : openGround)
            expectPixel(shot, at, spaceColour);
        expectPixel(shot, oxygenBar, spaceColour);
        expectPixel(shot, radiationBar, spaceColour);
        break;
    case LandingAfter:
        expectPixel(shot, zoomedSky, skyColour);
        for (sf::Vector2u at : openGround)
            expectPixel(shot, at, black);
        expectPixel(shot, oxygenBar, red);
        expectPixel(shot, radiationBar, red);
        break;
    case LayersAlone:
        for (sf::Vector2u at : openGround)
            expectPixel(shot, at, skyColour);
        for (sf::Vector2u at : panelMargin)
            expectPixel(shot, at, skyColour);
        expectPixel(shot, oxygenBar, skyColour);
        expectPixel(shot, radiationBar, skyColour);
        break;
    }
}

} // namespace

TEST(Frame, WhatIsDrawnFollowsTheState) {
    struct Step {
        const char* name;
        std::function<void(TestGame&)> act;
        int state;
        Picture picture;
    };
    const auto press = [](sf::Keyboard::Key key) {
        return [key](TestGame& t) { t.player.press(key); };
    };
    const auto drive = [](sf::Keyboard::Key key) {
        return [key](TestGame& t) {
            t.player.hold(key);
            t.player.frame();
        };
    };
    const auto release = [](TestGame& t) {
        t.player.releaseAll();
        t.player.frame();
    };
    const auto frame = [](TestGame& t) { t.player.frame(); };
    const Step steps[] = {
        {"start", frame, Title, TitleScreen},
        {"space", press(sf::Keyboard::Space), Intro, IntroScreen},
        {"space again", press(sf::Keyboard::Space), Carrying, PlanetView},
        {"right", drive(sf::Keyboard::Right), DriveRight, PlanetView},
        {"right released", release, Carrying, PlanetView},
        {"left", drive(sf::Keyboard::Left), DriveLeft, PlanetView},
        {"left released", release, Carrying, PlanetView},
        {"tower set down", press(sf::Keyboard::Space), Idle, PlanetView},
        {"arms out", press(sf::Keyboard::Space), ArmsExtended, PlanetView},
        {"arms in", press(sf::Keyboard::Space), Idle, PlanetView},
        {"menu", press(sf::Keyboard::X), Menu, MenuScreen},
        {"order", press(sf::Keyboard::Enter), AirDropDescent, DescentView},
        // The landing frame still draws the descent, though the state has changed.
        {"landing", [](TestGame& t) { t.player.waitForLanding(); }, PackageLanded, DescentView},
        // The next frame draws the layers under the view the descent left behind.
        {"after the landing", frame, PackageLanded, LandingAfter},
        {"package on the ground", frame, PackageLanded, PlanetView},
        {"planet recovered",
         [](TestGame& t) {
             recoverThePlanet(t.game->world);
             t.player.frame();
         },
         MissionComplete, PlanetView},
    };
    PaintedGame t;
    replayFreshRun(); // the package lands out of reach
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(t);
        ASSERT_EQ(t.game->hud.state, step.state);
        expectPicture(t.screenshot(), step.picture);
    }
}

TEST(Frame, AFrameBegunInAnyStateShowsItsScreen) {
    // Every state, set by hand at the start of a frame. States that last part of a frame
    // show the screen of the state the update turns them into; 4 is never produced.
    struct Case {
        int state;
        sf::Keyboard::Key held; // KeyCount: none
        Picture picture;
    };
    const sf::Keyboard::Key none = sf::Keyboard::KeyCount;
    const Case cases[] = {
        {Title, none, TitleScreen},
        {Intro, none, IntroScreen},
        {AirDropDescent, none, DescentView},
        {PlaceMachine, none, PlanetView}, // sets the carried tower down
        {4, none, LayersAlone},
        {OpenMenu, none, MenuScreen},
        {Menu, none, MenuScreen},
        {ConfirmMenu, none, DescentView}, // an order: the first step of its descent
        {PackageLanded, none, PlanetView},
        {ArmsExtended, none, PlanetView},
        {RetractArms, none, PlanetView},
        {Carrying, none, PlanetView},
        {DropPackage, none, PlanetView},
        {Idle, none, PlanetView},
        {DriveRight, sf::Keyboard::Right, PlanetView},
        {DriveLeft, sf::Keyboard::Left, PlanetView},
        {MenuNext, none, MenuScreen},
        {MenuPrevious, none, MenuScreen},
        {MissionComplete, none, PlanetView},
    };
    PaintedGame t;
    t.player.startPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        // Each frame starts from the window's own view, whatever a descent left behind.
        t.target.setView(t.defaultView);
        t.game->hud.state = c.state;
        if (c.held != none)
            t.player.hold(c.held);
        t.player.frame();
        t.player.releaseAll();
        expectPicture(t.screenshot(), c.picture);
    }

    // The update turns these into other states before the passes are chosen, so no
    // frame shows what they select for themselves.
    using P = FramePasses;
    struct Passes {
        int state;
        P::Picture picture;
        bool world, menu, descent;
    };
    const Passes unseen[] = {
        {OpenMenu, P::NoPicture, false, true, false},
        {ConfirmMenu, P::NoPicture, false, false, false},
        {RetractArms, P::NoPicture, false, false, false},
        {DropPackage, P::NoPicture, true, false, false},
        {MenuNext, P::NoPicture, false, true, false},
        {MenuPrevious, P::NoPicture, false, true, false},
    };
    for (const Passes& c : unseen) {
        SCOPED_TRACE("passes of state " + std::to_string(c.state));
        const FramePasses passes = selectPasses(c.state);
        EXPECT_EQ(passes.picture, c.picture);
        EXPECT_EQ(passes.world, c.world);
        EXPECT_EQ(passes.menu, c.menu);
        EXPECT_EQ(passes.descent, c.descent);
    }
}

// The start values, as the first frame finds them.

TEST(StartUp, TheInterfaceStartsOnTheTitleWithTheStartingStats) {
    TestGame t;
    const Hud& hud = t.game->hud;
    EXPECT_EQ(hud.state, Title);
    EXPECT_FLOAT_EQ(hud.oxygen, 0.015f);
    EXPECT_FLOAT_EQ(hud.moisture, 0.f);
    EXPECT_FLOAT_EQ(hud.radiation, 0.82f);
    EXPECT_FLOAT_EQ(hud.energy, 0.f);
    const bool lockedAtStart[6] = {false, true, true, true, true, true};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(hud.locked[kind], lockedAtStart[kind]) << "kind " << kind;
    EXPECT_EQ(hud.chosenType, -1);
    EXPECT_EQ(hud.selection, 0);
    EXPECT_TRUE(hud.facingRight);
    EXPECT_FALSE(hud.cabinTilted);
    EXPECT_EQ(hud.treadFrame, 0);

    struct TextCase {
        const char* name;
        const sf::Text& text;
        std::string string;
        sf::Vector2f position;
    };
    const TextCase texts[] = {
        {"stat labels", hud.statLabels, "Oxygen\nMoisture\nRadiation\nEnergy", {8, 15}},
        {"message line", hud.messageText, "Air Drop: ", {245, 15}},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.getString().toAnsiString(), c.string);
        expectVector(c.text.getPosition(), c.position, "position");
        EXPECT_EQ(c.text.getCharacterSize(), 16u);
        EXPECT_EQ(c.text.getFont(), &hud.font);
        EXPECT_EQ(c.text.getFillColor(), sf::Color::White);
    }

    struct SpriteCase {
        const char* name;
        const sf::Sprite& sprite;
        sf::Vector2f position;
        sf::Vector2u size; // of its texture
    };
    const SpriteCase sprites[] = {
        {"oxygen bar", hud.oxygenBarSprite, {100, 4}, {90, 20}},
        {"moisture bar", hud.moistureBarSprite, {100, 26}, {90, 20}},
        {"radiation bar", hud.radiationBarSprite, {100, 48}, {90, 20}},
        {"energy bar", hud.energyBarSprite, {100, 70}, {90, 20}},
        {"menu panel", hud.panelSprite, {100, 70}, {400, 250}},
    };
    for (const SpriteCase& c : sprites) {
        SCOPED_TRACE(c.name);
        expectVector(c.sprite.getPosition(), c.position, "position");
        expectVector(c.sprite.getScale(), {1, 1}, "scale");
        ASSERT_NE(c.sprite.getTexture(), nullptr);
        EXPECT_EQ(c.sprite.getTexture()->getSize(), c.size);
        EXPECT_EQ(c.sprite.getTextureRect(),
                  sf::IntRect(0, 0, static_cast<int>(c.size.x), static_cast<int>(c.size.y)));
        const sf::Image pixels = c.sprite.getTexture()->copyToImage();
        EXPECT_EQ(pixels.getPixel(0, 0), sf::Color::White);
        EXPECT_EQ(pixels.getPixel(c.size.x - 1, c.size.y - 1), sf::Color::White);
    }

    const sf::Vector2f selectorPositions[6] = {{122.5f, 77.5f},  {242.5f, 77.5f},
                                               {362.5f, 77.5f},  {122.5f, 197.5f},
                                               {242.5f, 197.5f}, {362.5f, 197.5f}};
    for (int slot = 0; slot < 6; ++slot)
        expectVector(hud.selectorPositions[slot], selectorPositions[slot],
                     "selector slot " + std::to_string(slot));
    expectVector(hud.selectorSprite.getPosition(), selectorPositions[0], "selector");
    EXPECT_EQ(hud.selectorSprite.getTexture(), &hud.selectorTexture);
    expectVector(hud.iconScale, {0.4287f, 0.4297f}, "icon scale");
    EXPECT_EQ(hud.titleSprite.getTexture(), &hud.titleTexture);
    EXPECT_EQ(hud.introSprite.getTexture(), &hud.introTexture);
    expectVector(hud.titleSprite.getPosition(), {0, 0}, "title picture");
    expectVector(hud.introSprite.getPosition(), {0, 0}, "intro picture");
}

TEST(StartUp, TheSceneStartsAtTheLeftEndWithTheRobotUnmirrored) {
    TestGame t;
    const World& world = t.game->world;
    struct SpriteCase {
        const char* name;
        const sf::Sprite& sprite;
        const sf::Texture* texture;
        sf::Vector2f position;
        sf::Vector2f scale;
    };
    // Robot parts get their positions from the first frame's assembly; (0, 0) until then.
    const SpriteCase sprites[] = {
        {"sky", world.skySprite, &world.skyTexture, {0, 0}, {1, 1}},
        {"hills", world.hillsSprite, &world.hillsTexture, {-2550, 0}, {1, 1}},
        {"landscape", world.landscapeSprite, &world.landscapeTexture, {-2550, 0}, {1, 1}},
        {"outer arm", world.armOuterSprite, &world.armOuterTexture, {0, 0}, {0.75f, 0.75f}},
        {"inner arm", world.armInnerSprite, &world.armInnerTexture, {0, 0}, {0.75f, 0.75f}},
        {"cabin", world.cabinSprite, &world.cabinTexture, {0, 0}, {0.75f, 0.75f}},
        {"body", world.bodySprite, &world.bodyTexture, {0, 0}, {0.75f, 0.75f}},
        {"tread", world.treadSprite, &world.treadFrameTextures[0], {0, 0}, {0.75f, 0.75f}},
        {"held package", world.heldPackageSprite, &world.packageTexture, {0, 0}, {1, 1}},
        {"package", world.packageSprite, &world.packageTexture, {0, 0}, {1, 1}},
        {"mothership", world.mothershipSprite, &world.mothershipTexture, {0, 0}, {1, 1}},
    };
    for (const SpriteCase& c : sprites) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sprite.getTexture(), c.texture);
        expectVector(c.sprite.getPosition(), c.position, "position");
        expectVector(c.sprite.getScale(), c.scale, "scale");
        EXPECT_EQ(c.sprite.getRotation(), 0.f);
        EXPECT_EQ(c.sprite.getColor(), sf::Color::White);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(world.iconSprites[i].getTexture(), &world.iconTextures[i]) << "icon " << i;
    EXPECT_FLOAT_EQ(world.tiltInterval, 1.24f);
    EXPECT_EQ(world.skyTint, sf::Color(255, 255, 255, 255));
    EXPECT_EQ(world.landTint, sf::Color(255, 255, 255, 255));
    expectVector(world.robotPosition, {200, 60}, "robot position");

    EXPECT_FLOAT_EQ(t.game->descentY, -2000.f);
    EXPECT_EQ(t.game->spaceSprite.getTexture(), &t.game->spaceTexture);
    expectVector(t.game->spaceSprite.getScale(), {30, 30}, "backdrop scale");
    expectVector(t.game->spaceSprite.getPosition(), {-2550, -3550}, "backdrop position");
    EXPECT_FLOAT_EQ(t.game->controller.keyDelay, 0.19f);
    EXPECT_EQ(t.game->controller.keyClock.getElapsedTime(), sf::Time::Zero);
}

TEST(StartUp, TheRobotStartsWithTheTowerInItsArms) {
    // Where its parts stand on screen: robot_test.
    TestGame t;
    const RobotRig& rig = t.game->rig;
    EXPECT_FALSE(rig.armsExtended);
    EXPECT_TRUE(rig.carrying);
    EXPECT_EQ(rig.carriedType, 6);
    EXPECT_EQ(rig.droppedType, -1);
    expectVector(rig.packageOffset, {0, 0}, "package offset");
}

// Every screen, drawn by the real frame and by the list of what that screen shows in
// which order: the two pictures agree to the pixel.

namespace {

struct Screen {
    const char* name;
    std::function<void(TestGame&)> reach; // from the screen before
    int state;
};

void expectScreen(TestGame& t, sf::RenderTexture& listed, const Screen& screen) {
    SCOPED_TRACE(screen.name);
    screen.reach(t);
    ASSERT_EQ(t.game->hud.state, screen.state);
    const ExpectedFrame expected(*t.game, t.defaultView, t.defaultView);
    expected.draw(listed);
    listed.display();
    EXPECT_EQ(differingPixels(t.screenshot(), listed.getTexture().copyToImage()), 0);
}

} // namespace

TEST(Frame, EachScreenShowsWhatItListsInItsOrder) {
    const auto press = [](sf::Keyboard::Key key) {
        return [key](TestGame& t) { t.player.press(key); };
    };
    const auto frames = [](int count) { return [count](TestGame& t) { t.player.frames(count); }; };
    const Screen screens[] = {
        {"title", frames(1), Title},
        {"intro", press(sf::Keyboard::Space), Intro},
        {"carrying the tower", press(sf::Keyboard::Space), Carrying},
        {"driving right",
         [](TestGame& t) {
             t.player.hold(sf::Keyboard::Right);
             t.player.frames(40);
         },
         DriveRight},
        {"driving left, carrying",
         [](TestGame& t) {
             t.player.releaseAll();
             t.player.drive(sf::Keyboard::Left, 40, TestGame::defaultFrameSeconds);
         },
         Carrying},
        {"standing by the tower", press(sf::Keyboard::Space), Idle},
        {"arms out", press(sf::Keyboard::Space), ArmsExtended},
        {"menu",
         [](TestGame& t) {
             t.player.press(sf::Keyboard::Space);
             t.player.press(sf::Keyboard::X);
         },
         Menu},
        {"menu, a slot on",
         [](TestGame& t) {
             t.game->hud.locked[SolarPanel] = false;
             t.player.press(sf::Keyboard::Right);
         },
         Menu},
        {"descent",
         [](TestGame& t) {
             t.player.press(sf::Keyboard::Enter);
             t.player.frames(60, Player::descentSeconds);
         },
         AirDropDescent},
        {"package landed",
         [](TestGame& t) {
             t.player.waitForLanding();
             t.player.frames(2); // past the frame that still shows the layers zoomed out
         },
         PackageLanded},
        {"planet recovered",
         [](TestGame& t) {
             recoverThePlanet(t.game->world);
             t.player.frames(2);
         },
         MissionComplete},
    };
    TestGame t;
    replayFreshRun(); // the package lands out of reach
    sf::RenderTexture listed;
    ASSERT_TRUE(listed.create(600, 337));
    for (const Screen& screen : screens)
        expectScreen(t, listed, screen);
}

// The win can come in any state, since the planet recovers whatever the robot does.

namespace {

// The message line's area, from its left edge to the window's right.
const sf::IntRect messageArea(240, 10, 360, 30);

sf::Image messageLine(const sf::Image& shot) {
    sf::Image area;
    area.create(static_cast<unsigned>(messageArea.width),
                static_cast<unsigned>(messageArea.height));
    area.copy(shot, 0, 0, messageArea);
    return area;
}

} // namespace

TEST(Frame, TheWinLineStandsAloneWhereverTheWinCame) {
    struct Case {
        const char* name;
        std::function<void(Player&)> reach; // from Idle beside the tower
        bool packageOnTheGround;
    };
    const Case cases[] = {
        {"standing", [](Player& player) { player.frame(); }, false},
        {"menu", [](Player& player) { player.press(sf::Keyboard::X); }, false},
        {"descent",
         [](Player& player) {
             player.order(Oxygenator);
             player.frames(20, Player::descentSeconds);
         },
         false},
        {"package landed",
         [](Player& player) {
             player.order(Oxygenator);
             player.waitForLanding();
             player.frames(2);
         },
         true},
    };
    sf::Image standingWin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t;
        replayFreshRun(); // a package lands out of reach
        t.player.standByTheTower();
        ASSERT_EQ(t.game->hud.state, Idle);
        c.reach(t.player);
        recoverThePlanet(t.game->world);
        t.player.frames(3);
        ASSERT_EQ(t.game->hud.state, MissionComplete);
        EXPECT_EQ(t.game->rig.droppedType >= 0, c.packageOnTheGround)
            << "a package that never landed is drawn on the ground";
        const sf::Image line = messageLine(t.screenshot());
        if (standingWin.getSize().x == 0)
            standingWin = line;
        EXPECT_EQ(differingPixels(line, standingWin), 0) << "the message line";
    }
}
