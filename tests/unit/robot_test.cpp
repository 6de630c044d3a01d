// The robot on screen: where its parts stand for each facing, how driving mirrors it,
// swings its arms and scrolls the planet within its bounds, and the cabin and tread
// animations on their clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/Clock.h"
#include "app/GameState.h"
#include "support/Checks.h"
#include "support/TestGame.h"
#include "world/Driving.h"

namespace {

constexpr sf::Keyboard::Key Left = sf::Keyboard::Left;
constexpr sf::Keyboard::Key Right = sf::Keyboard::Right;
constexpr sf::Keyboard::Key Space = sf::Keyboard::Space;

constexpr float speedRight = 0.75f; // what a frame of driving right passes moveRobot
constexpr float speedLeft = -0.75f;

// Moves virtual time on to the given time since start-up. The animation clock starts
// with the game (or the plain scene), so its seconds are this time.
void advanceTo(sf::Time time) { gameTime::advance(time - gameTime::now()); }

// Runs one real frame at the given virtual time since start-up.
void frameAt(TestGame& t, sf::Time time) {
    advanceTo(time);
    t.player.frame(0.f);
}

// SFML keeps angles in [0, 360): compare them on the circle.
void expectAngle(float seen, float expected, const std::string& what) {
    const float difference = std::fmod(seen - expected + 540.f, 360.f) - 180.f;
    EXPECT_NEAR(difference, 0.f, 1e-3f) << what << ": " << seen << " against " << expected;
}

// Where a point of a sprite's texture lands on screen.
sf::Vector2f onScreen(const sf::Sprite& sprite, sf::Vector2f texel) {
    return sprite.getTransform().transformPoint(texel);
}

// The scene as the game starts it, without its images and without the rest of the game:
// the layers at the left end of the drivable range, the robot's clocks at virtual zero.
struct PlainScene {
    TestSeams seams; // before the clocks
    World world;
    RobotRig rig;

    PlainScene() {
        world.hillsSprite.setPosition(landscapeStartX, 0.f);
        world.landscapeSprite.setPosition(landscapeStartX, 0.f);
        world.tiltInterval = 1.24f;
        rig.setDefaults();
    }

    float landscapeX() const { return world.landscapeSprite.getPosition().x; }
};

} // namespace

TEST(RobotLayout, PartsStandAtTheirPointsForEitherFacing) {
    struct Part {
        sf::Vector2f origin; // where the part's origin stands on screen
        sf::Vector2f corner; // where its texture's top-left corner lands, upright
    };
    struct Case {
        const char* facing;
        sf::Keyboard::Key drivenWith;
        Part innerArm, outerArm, body, cabin, tread, heldPackage;
        float bodyPointTenRight; // screen x of the body texel 10 right of its origin
    };
    const Case cases[] = {
        {"right",
         Right,
         {{309, 136}, {283.5f, 69.25f}},
         {{304, 142}, {278.5f, 75.25f}},
         {{326, 179}, {230, 83}},
         {{306, 146}, {226.5f, 81.5f}},
         {{325, 262}, {237.25f, 89.5f}},
         {{310, 139}, {370, 169}},
         333.5f},
        // Mirrored: each part flips about its origin, its image now reaching right of it;
        // the package, never mirrored, moves to the other side.
        {"left",
         Left,
         {{352, 136}, {377.5f, 69.25f}},
         {{346, 142}, {371.5f, 75.25f}},
         {{326, 179}, {422, 83}},
         {{344, 146}, {423.5f, 81.5f}},
         {{325, 262}, {412.75f, 89.5f}},
         {{310, 139}, {160, 169}},
         318.5f},
    };
    TestGame t;
    t.player.startPlaying();
    World& world = t.game->world;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("facing ") + c.facing);
        t.player.drive(c.drivenWith, 2, TestGame::defaultFrameSeconds);
        ASSERT_EQ(t.game->hud.state, Carrying);
        const std::pair<sf::Sprite&, Part> parts[] = {
            {world.armInnerSprite, c.innerArm}, {world.armOuterSprite, c.outerArm},
            {world.bodySprite, c.body},         {world.cabinSprite, c.cabin},
            {world.treadSprite, c.tread},       {world.heldPackageSprite, c.heldPackage},
        };
        // The corners are given for upright parts; driving swings the arms, the tread and
        // the package, and standing does not turn them back.
        for (const auto& part : parts)
            part.first.setRotation(0.f);
        t.player.frame();
        for (const auto& [sprite, part] : parts) {
            expectNear(onScreen(sprite, sprite.getOrigin()), part.origin, 1e-3f, "origin");
            expectNear(onScreen(sprite, {0, 0}), part.corner, 1e-3f, "image corner");
        }
        const sf::Vector2f bodyOrigin = world.bodySprite.getOrigin();
        EXPECT_FLOAT_EQ(onScreen(world.bodySprite, bodyOrigin + sf::Vector2f(10, 0)).x,
                        c.bodyPointTenRight);
    }
}

TEST(RobotLayout, TheLayoutFollowsTheFacingOneFrameAfterTheMirroring) {
    struct Step {
        const char* name;
        std::vector<sf::Keyboard::Key> held;
        int state;
        float scaleX;    // of every part, set by the drive step at once
        float innerArmX; // the layout column, read by the assembly before the drive step
    };
    const Step steps[] = {
        {"left, first frame", {Left}, DriveLeft, -0.75f, 309},
        {"left, second frame", {Left}, DriveLeft, -0.75f, 352},
        {"stopped", {}, Carrying, -0.75f, 352},
        {"right, first frame", {Right}, DriveRight, 0.75f, 352},
        {"right, second frame", {Right}, DriveRight, 0.75f, 309},
        {"stopped again", {}, Carrying, 0.75f, 309},
    };
    TestGame t;
    t.player.startPlaying();
    World& world = t.game->world;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        t.player.releaseAll();
        for (sf::Keyboard::Key key : step.held)
            t.player.hold(key);
        t.player.frame();
        ASSERT_EQ(t.game->hud.state, step.state);
        for (const sf::Sprite* part : {&world.armOuterSprite, &world.armInnerSprite,
                                       &world.bodySprite, &world.cabinSprite, &world.treadSprite})
            EXPECT_EQ(part->getScale(), sf::Vector2f(step.scaleX, 0.75f));
        EXPECT_EQ(world.heldPackageSprite.getScale(), sf::Vector2f(1, 1));
        EXPECT_FLOAT_EQ(onScreen(world.armInnerSprite, world.armInnerSprite.getOrigin()).x,
                        step.innerArmX);
    }
}

TEST(RobotLayout, ExtendingTheArmsSwapsOnlyTheirImages) {
    TestGame t;
    t.player.standByTheTower();
    World& world = t.game->world;
    const sf::Transform outerBefore = world.armOuterSprite.getTransform();
    const sf::Transform innerBefore = world.armInnerSprite.getTransform();
    struct Step {
        int state;
        const sf::Texture* outer;
        const sf::Texture* inner;
    };
    const Step steps[] = {
        {ArmsExtended, &world.armOuterExtTexture, &world.armInnerExtTexture},
        {Idle, &world.armOuterTexture, &world.armInnerTexture},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("state " + std::to_string(step.state));
        t.player.press(Space);
        ASSERT_EQ(t.game->hud.state, step.state);
        EXPECT_EQ(world.armOuterSprite.getTexture(), step.outer);
        EXPECT_EQ(world.armInnerSprite.getTexture(), step.inner);
        const float* outer = world.armOuterSprite.getTransform().getMatrix();
        const float* inner = world.armInnerSprite.getTransform().getMatrix();
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(outer[i], outerBefore.getMatrix()[i]);
            EXPECT_EQ(inner[i], innerBefore.getMatrix()[i]);
        }
    }
}

TEST(RobotDriving, LayersScrollAtThreeRatesWithinTheBounds) {
    // Positions are floats near -2550, where one step of 0.025 is rounded to a float
    // step (1/4096): a run of n frames may be off by n / 8192 px.
    struct Step {
        const char* name;
        sf::Keyboard::Key key;
        int frames;
        float sky, hills, landscape; // expected after the step
        float tolerance;
    };
    const Step steps[] = {
        {"left from the start: nothing scrolls", Left, 50, 0.f, -2550.f, -2550.f, 0.f},
        {"one frame right", Right, 1, -0.005f, -2550.015f, -2550.025f, 2e-4f},
        {"99 more", Right, 99, -0.5f, -2551.5f, -2552.5f, 0.02f},
        {"60 back", Left, 60, -0.2f, -2550.6f, -2551.f, 0.03f},
        // The last step is taken from just below the bound, so it ends at most one step
        // past it.
        {"60 more back: at the bound", Left, 60, 0.f, -2550.f, -2550.f, 0.03f},
    };
    TestGame t;
    t.player.startPlaying();
    const World& world = t.game->world;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        t.player.drive(step.key, step.frames, TestGame::defaultFrameSeconds);
        EXPECT_NEAR(world.skySprite.getPosition().x, step.sky, step.tolerance);
        EXPECT_NEAR(world.hillsSprite.getPosition().x, step.hills, step.tolerance);
        EXPECT_NEAR(world.landscapeSprite.getPosition().x, step.landscape, step.tolerance);
        for (const sf::Sprite* layer :
             {&world.skySprite, &world.hillsSprite, &world.landscapeSprite})
            EXPECT_EQ(layer->getPosition().y, 0.f);
    }
    EXPECT_GE(world.landscapeSprite.getPosition().x, -2550.f);
    EXPECT_LE(world.landscapeSprite.getPosition().x, -2550.f + 0.025f);

    // At the bound the robot still drives, in place.
    const float atTheBound = world.landscapeSprite.getPosition().x;
    t.player.hold(Left);
    t.player.frames(5);
    EXPECT_EQ(t.game->hud.state, DriveLeft);
    EXPECT_EQ(world.landscapeSprite.getPosition().x, atTheBound);
}

TEST(RobotDriving, TheLandscapeComesToRestAtMostOneStepPastABound) {
    struct Case {
        const char* name;
        float startX;
        float speed;
        float restFrom, restTo; // where the landscape must stop
        int moves;              // frames that scroll before it stops
    };
    const Case cases[] = {
        {"right, from just inside", -4499.99f, speedRight, -4500.025f, -4500.f, 1},
        {"right, from the bound", -4500.f, speedRight, -4500.f, -4500.f, 0},
        {"left, from just inside", -2550.01f, speedLeft, -2550.f, -2549.975f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainScene scene;
        World& world = scene.world;
        world.landscapeSprite.setPosition(c.startX, 0.f);
        for (int i = 0; i < c.moves; ++i)
            moveRobot(c.speed, world, scene.rig);
        const sf::Vector2f sky = world.skySprite.getPosition();
        const sf::Vector2f hills = world.hillsSprite.getPosition();
        const sf::Vector2f landscape = world.landscapeSprite.getPosition();
        EXPECT_GE(landscape.x, c.restFrom);
        EXPECT_LE(landscape.x, c.restTo);
        // From here on driving only animates the robot in place.
        for (int i = 0; i < 5; ++i)
            moveRobot(c.speed, world, scene.rig);
        EXPECT_EQ(world.skySprite.getPosition(), sky);
        EXPECT_EQ(world.hillsSprite.getPosition(), hills);
        EXPECT_EQ(world.landscapeSprite.getPosition(), landscape);
        // The other way scrolls again.
        moveRobot(-c.speed, world, scene.rig);
        EXPECT_NEAR(scene.landscapeX() - landscape.x, c.speed > 0.f ? 0.025f : -0.025f, 1e-3f);
    }
}

TEST(RobotDriving, RetractedArmsSwingWithTheAnimationClock) {
    // Phase p = 10 x the animation clock's seconds: outer arm and held package 2.5 sin p,
    // inner arm and tread cos p, whichever way the robot drives.
    struct Case {
        float speed;
        int millisecondsAfterStart;
    };
    const Case cases[] = {{speedRight, 450}, {speedRight, 500}, {speedRight, 620}, {speedLeft, 730},
                          {speedLeft, 900},  {speedLeft, 1700}, {speedRight, 2300}};
    PlainScene scene;
    World& world = scene.world;
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.millisecondsAfterStart) + " ms");
        const sf::Time time = sf::milliseconds(c.millisecondsAfterStart);
        advanceTo(time);
        moveRobot(c.speed, world, scene.rig);
        const float p = 10.f * time.asSeconds();
        expectAngle(world.armOuterSprite.getRotation(), 2.5f * std::sin(p), "outer arm");
        expectAngle(world.heldPackageSprite.getRotation(), 2.5f * std::sin(p), "held package");
        expectAngle(world.armInnerSprite.getRotation(), std::cos(p), "inner arm");
        expectAngle(world.treadSprite.getRotation(), std::cos(p), "tread");
    }
}

TEST(RobotDriving, ExtendedArmsHoldTheirAngleAndTheRestKeepsItsSwing) {
    TestGame t;
    t.player.startPlaying();
    World& world = t.game->world;
    // A retracted drive leaves the tread and the package at the angles of its last frame.
    t.player.hold(Right);
    frameAt(t, sf::milliseconds(450));
    t.player.releaseAll();
    const float treadAngle = world.treadSprite.getRotation();
    const float packageAngle = world.heldPackageSprite.getRotation();
    expectAngle(treadAngle, std::cos(4.5f), "tread after the retracted drive");
    t.player.frame();
    t.player.setDown();    // the tower
    t.player.press(Space); // arms out
    ASSERT_EQ(t.game->hud.state, ArmsExtended);
    struct Case {
        sf::Keyboard::Key key;
        float armAngle;
    };
    const Case cases[] = {{Right, 4.586722f}, {Left, -4.586722f}, {Right, 4.586722f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key == Right ? "right" : "left");
        t.player.hold(c.key);
        t.player.frames(3);
        EXPECT_EQ(t.game->hud.state, c.key == Right ? DriveRight : DriveLeft);
        expectAngle(world.armOuterSprite.getRotation(), c.armAngle, "outer arm");
        expectAngle(world.armInnerSprite.getRotation(), c.armAngle, "inner arm");
        EXPECT_EQ(world.treadSprite.getRotation(), treadAngle);
        EXPECT_EQ(world.heldPackageSprite.getRotation(), packageAngle);
        t.player.releaseAll();
        t.player.frame();
        EXPECT_EQ(t.game->hud.state, ArmsExtended);
    }
}

TEST(RobotAnimation, TheCabinTiltsAfterItsVaryingInterval) {
    // The tilt clock starts with the scene. That the frame tilts it in every state is
    // shown with the tread's count below.
    PlainScene scene;
    World& world = scene.world;
    bool tilted = false;
    advanceTo(sf::microseconds(1240000));
    tiltCabin(world, tilted);
    EXPECT_FALSE(tilted) << "1.24 s is not more than 1.24 s";
    EXPECT_EQ(world.cabinSprite.getRotation(), 0.f);
    advanceTo(sf::microseconds(1240001));
    tiltCabin(world, tilted);

    struct Tilt {
        bool tilted;
        float angle;
    };
    // It starts with the tilt; the next step levels it again.
    const Tilt tilts[] = {{true, -0.53f}, {false, 0.f}, {true, -0.53f}, {false, 0.f}};
    for (const Tilt& tilt : tilts) {
        SCOPED_TRACE(tilt.tilted ? "tilting" : "levelling");
        EXPECT_EQ(tilted, tilt.tilted);
        expectAngle(world.cabinSprite.getRotation(), tilt.angle, "cabin");
        EXPECT_EQ(world.tiltClock.getElapsedTime(), sf::Time::Zero);
        // The next interval is cos(s) + 1.45, s the animation clock's seconds now.
        const sf::Time tiltTime = gameTime::now();
        const float interval = std::cos(tiltTime.asSeconds()) + 1.45f;
        EXPECT_FLOAT_EQ(world.tiltInterval, interval);
        const sf::Time due = tiltTime + sf::seconds(interval);
        advanceTo(due - sf::milliseconds(1));
        tiltCabin(world, tilted);
        EXPECT_EQ(tilted, tilt.tilted) << "a millisecond early";
        advanceTo(due + sf::milliseconds(1));
        tiltCabin(world, tilted);
    }
}

TEST(RobotAnimation, TheCabinAndTheTreadCountInEveryStateButTheTreadImageOnlyWhileDriving) {
    TestGame t;
    World& world = t.game->world;
    Hud& hud = t.game->hud;
    // The counter: more than 0.14 s per frame, from the start, on the title screen too.
    struct Count {
        sf::Time at;
        int frame;
    };
    const Count counts[] = {
        {sf::microseconds(140000), 0}, // 0.14 s is not more than 0.14 s
        {sf::microseconds(140001), 1}, // counted, and the clock restarts
        {sf::microseconds(280001), 1}, {sf::microseconds(280002), 2},
        {sf::microseconds(420003), 0}, // three frames, then the first again
        {sf::microseconds(500000), 0},
    };
    for (const Count& c : counts) {
        frameAt(t, c.at);
        EXPECT_EQ(hud.treadFrame, c.frame) << "at " << c.at.asMicroseconds() << " us";
        EXPECT_EQ(world.treadSprite.getTexture(), &world.treadFrameTextures[0]);
    }
    // The cabin's first tilt, on the title screen as well.
    frameAt(t, sf::microseconds(1240000));
    EXPECT_FALSE(hud.cabinTilted);
    frameAt(t, sf::microseconds(1240001));
    EXPECT_TRUE(hud.cabinTilted);
    expectAngle(world.cabinSprite.getRotation(), -0.53f, "cabin");
    EXPECT_EQ(hud.state, Title);

    // While driving the image is the count the frame began with.
    t.player.startPlaying();
    const auto image = [&world] { return world.treadSprite.getTexture(); };
    const sf::Texture* lastDriven = nullptr;
    int changes = 0;
    t.player.hold(Right);
    for (int i = 0; i < 12; ++i) {
        const int counted = hud.treadFrame;
        t.player.frame(0.05f);
        changes += image() != lastDriven && lastDriven != nullptr;
        lastDriven = image();
        EXPECT_EQ(lastDriven, &world.treadFrameTextures[counted]) << "frame " << i;
    }
    EXPECT_GE(changes, 3);
    // Standing, the count goes on but the image stays.
    t.player.releaseAll();
    const int countWhenStopped = hud.treadFrame;
    for (int i = 0; i < 6; ++i) {
        t.player.frame(0.05f);
        EXPECT_EQ(image(), lastDriven) << "standing frame " << i;
    }
    EXPECT_NE(hud.treadFrame, countWhenStopped);
    // The next drive picks the image up from the current count.
    const int counted = hud.treadFrame;
    t.player.hold(Left);
    t.player.frame(0.01f);
    EXPECT_EQ(image(), &world.treadFrameTextures[counted]);
}
