// The keyboard controller: every state's rules, the shared debounce clock and the rule
// that ends a drive. Most cases step an InputController of their own; the cases where
// the controller's order meets the rest of the frame run the real game.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/GameState.h"
#include "app/InputController.h"
#include "support/Fixtures.h"
#include "world/RobotRig.h"

namespace {

using Key = sf::Keyboard::Key;
constexpr Key Space = sf::Keyboard::Space;
constexpr Key X = sf::Keyboard::X;
constexpr Key Enter = sf::Keyboard::Enter;
constexpr Key Left = sf::Keyboard::Left;
constexpr Key Right = sf::Keyboard::Right;
const std::vector<Key> allKeys = {Space, X, Enter, Left, Right};

// Time since the last accepted debounced press. The delay is 0.19 s and must be exceeded.
const sf::Time early = sf::milliseconds(100);
const sf::Time atDelay = sf::microseconds(190000);
const sf::Time justPast = sf::microseconds(190001);
const sf::Time late = sf::milliseconds(500);

// The carry fields of the rig that the controller reads and writes.
struct Carry {
    bool armsExtended;
    bool carrying;
    int carriedType;
    int droppedType;
};
bool operator==(const Carry& a, const Carry& b) {
    return a.armsExtended == b.armsExtended && a.carrying == b.carrying &&
           a.carriedType == b.carriedType && a.droppedType == b.droppedType;
}
std::ostream& operator<<(std::ostream& out, const Carry& c) {
    return out << "{arms " << c.armsExtended << ", carrying " << c.carrying << ", carried "
               << c.carriedType << ", dropped " << c.droppedType << "}";
}

const Carry standing = {false, false, NoMachine, NoMachine};
const Carry armsOut = {true, false, NoMachine, NoMachine};
const Carry holdingTower = {false, true, Tower, NoMachine};
const Carry packageDown = {false, false, NoMachine, Oxygenator};

RobotRig rigWith(const Carry& carry) {
    RobotRig rig;
    rig.setDefaults();
    rig.armsExtended = carry.armsExtended;
    rig.carrying = carry.carrying;
    rig.carriedType = carry.carriedType;
    rig.droppedType = carry.droppedType;
    return rig;
}

Carry carryOf(const RobotRig& rig) {
    return {rig.armsExtended, rig.carrying, rig.carriedType, rig.droppedType};
}

// What an accepted rule does to the rig.
enum Change { NoChange, ExtendArms, RetractTheArms, LetGo };

Carry applied(Carry carry, Change change) {
    if (change == ExtendArms)
        carry.armsExtended = true;
    if (change == RetractTheArms)
        carry.armsExtended = false;
    if (change == LetGo)
        carry.carrying = false;
    return carry;
}

// A controller set up as at start-up, its key clock restarted at virtual time zero.
struct Controller {
    Controller() {
        useTestSeams();
        controller = std::make_unique<InputController>(); // its clock reads virtual time
        controller->keyDelay = 0.19f;
        controller->keyClock.restart();
    }
    ~Controller() { scriptedKeys::releaseAll(); }

    // Holds exactly these keys, lets the time pass and steps once.
    int step(int state, RobotRig& rig, std::initializer_list<Key> held, sf::Time wait) {
        scriptedKeys::releaseAll();
        for (Key key : held)
            scriptedKeys::hold(key);
        gameTime::advance(wait);
        return controller->step(state, rig);
    }

    bool clockRestarted() const { return controller->keyClock.getElapsedTime() == sf::Time::Zero; }

    std::unique_ptr<InputController> controller;
};

std::string keyNames(std::initializer_list<Key> keys) {
    std::string names;
    for (Key key : keys)
        names += key == Space   ? "Space "
                 : key == X     ? "X "
                 : key == Enter ? "Enter "
                 : key == Left  ? "Left "
                                : "Right ";
    return names.empty() ? "no key" : names;
}

struct StepCase {
    int state;
    Carry carry;
    std::initializer_list<Key> held;
    sf::Time sinceAccepted;
    int expected;
    Change change;
    bool restartsClock;
};

// Every state's rules in their order. Rows name the held keys; a debounced key counts
// only once the delay has passed, a held drive key at any time.
const StepCase stepCases[] = {
    // Title and Intro: Space only, debounced
    {Title, holdingTower, {Space}, late, Intro, NoChange, true},
    {Title, holdingTower, {Space}, justPast, Intro, NoChange, true},
    {Title, holdingTower, {Space}, atDelay, Title, NoChange, false},
    {Title, holdingTower, {Space}, early, Title, NoChange, false},
    {Title, holdingTower, {X, Enter, Left, Right}, late, Title, NoChange, false},
    {Title, holdingTower, {}, late, Title, NoChange, false},
    {Intro, holdingTower, {Space}, late, Carrying, NoChange, true},
    {Intro, holdingTower, {Space}, atDelay, Intro, NoChange, false},
    {Intro, holdingTower, {X, Enter, Left, Right}, late, Intro, NoChange, false},
    // Idle: Space, then X, then Right, then Left
    {Idle, standing, {Space}, late, ArmsExtended, ExtendArms, true},
    {Idle, standing, {X}, late, OpenMenu, NoChange, true},
    {Idle, standing, {Right}, late, DriveRight, NoChange, false},
    {Idle, standing, {Left}, late, DriveLeft, NoChange, false},
    {Idle, standing, {Space, X}, late, ArmsExtended, ExtendArms, true},
    {Idle, standing, {Space, Right}, late, ArmsExtended, ExtendArms, true},
    {Idle, standing, {X, Left, Right}, late, OpenMenu, NoChange, true},
    {Idle, standing, {Left, Right}, late, DriveRight, NoChange, false},
    {Idle, standing, {Space, X, Left}, early, DriveLeft, NoChange, false},
    {Idle, standing, {Space, X}, atDelay, Idle, NoChange, false},
    {Idle, standing, {Right}, sf::Time::Zero, DriveRight, NoChange, false},
    {Idle, standing, {Enter}, late, Idle, NoChange, false},
    {Idle, standing, {}, late, Idle, NoChange, false},
    // ArmsExtended: Space, then Right, then Left; X is not read
    {ArmsExtended, armsOut, {Space}, late, RetractArms, RetractTheArms, true},
    {ArmsExtended, armsOut, {Space, Left}, late, RetractArms, RetractTheArms, true},
    {ArmsExtended, armsOut, {Right}, late, DriveRight, NoChange, false},
    {ArmsExtended, armsOut, {Left}, late, DriveLeft, NoChange, false},
    {ArmsExtended, armsOut, {Left, Right}, late, DriveRight, NoChange, false},
    {ArmsExtended, armsOut, {Space, Right}, early, DriveRight, NoChange, false},
    {ArmsExtended, armsOut, {X, Enter}, late, ArmsExtended, NoChange, false},
    // Carrying: Space, then Right, then Left
    {Carrying, holdingTower, {Space}, late, DropPackage, LetGo, true},
    {Carrying, holdingTower, {Space, Right}, late, DropPackage, LetGo, true},
    {Carrying, holdingTower, {Right}, late, DriveRight, NoChange, false},
    {Carrying, holdingTower, {Left}, late, DriveLeft, NoChange, false},
    {Carrying, holdingTower, {Left, Right}, late, DriveRight, NoChange, false},
    {Carrying, holdingTower, {Space, Left}, early, DriveLeft, NoChange, false},
    {Carrying, holdingTower, {X, Enter}, late, Carrying, NoChange, false},
    // PackageLanded: only the drive keys; the pick-up happens by itself
    {PackageLanded, packageDown, {Right}, late, DriveRight, NoChange, false},
    {PackageLanded, packageDown, {Left}, late, DriveLeft, NoChange, false},
    {PackageLanded, packageDown, {Left, Right}, late, DriveRight, NoChange, false},
    {PackageLanded, packageDown, {Space, X, Enter}, late, PackageLanded, NoChange, false},
    // Driving looks at its own key only
    {DriveRight, standing, {Right}, late, DriveRight, NoChange, false},
    {DriveRight, standing, {Left, Right}, late, DriveRight, NoChange, false},
    {DriveRight, standing, {Space, X, Enter, Right}, late, DriveRight, NoChange, false},
    {DriveRight, standing, {Left}, late, Idle, NoChange, false},
    {DriveLeft, standing, {Left}, late, DriveLeft, NoChange, false},
    {DriveLeft, standing, {Left, Right}, late, DriveLeft, NoChange, false},
    {DriveLeft, standing, {Space, X, Enter, Left}, late, DriveLeft, NoChange, false},
    {DriveLeft, standing, {Right}, late, Idle, NoChange, false},
    // Menu: Right, then Left, then Enter, all debounced; nothing cancels an order
    {Menu, standing, {Right}, late, MenuNext, NoChange, true},
    {Menu, standing, {Left}, late, MenuPrevious, NoChange, true},
    {Menu, standing, {Enter}, late, ConfirmMenu, NoChange, true},
    {Menu, standing, {Enter, Left, Right}, late, MenuNext, NoChange, true},
    {Menu, standing, {Enter, Left}, late, MenuPrevious, NoChange, true},
    {Menu, standing, {Enter, Left, Right}, atDelay, Menu, NoChange, false},
    {Menu, standing, {Space, X}, late, Menu, NoChange, false},
    // MissionComplete: Space gives Idle, which the same frame's update undoes
    {MissionComplete, standing, {Space}, late, Idle, NoChange, true},
    {MissionComplete, standing, {X, Enter, Left, Right}, late, MissionComplete, NoChange, false},
};

} // namespace

TEST(Controller, EveryStateFollowsItsRulesInOrder) {
    for (const StepCase& c : stepCases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", " + keyNames(c.held) + "after " +
                     std::to_string(c.sinceAccepted.asMicroseconds()) + " us");
        Controller input;
        RobotRig rig = rigWith(c.carry);
        EXPECT_EQ(input.step(c.state, rig, c.held, c.sinceAccepted), c.expected);
        EXPECT_EQ(carryOf(rig), applied(c.carry, c.change));
        if (c.sinceAccepted > sf::Time::Zero) {
            EXPECT_EQ(input.clockRestarted(), c.restartsClock);
        }
    }
}

TEST(Controller, StatesThatReadNoKeyStayWhateverIsHeld) {
    const int silentStates[] = {AirDropDescent, PlaceMachine, 4,        OpenMenu,    ConfirmMenu,
                                RetractArms,    DropPackage,  MenuNext, MenuPrevious};
    for (int state : silentStates) {
        SCOPED_TRACE("state " + std::to_string(state));
        Controller input;
        RobotRig rig = rigWith(holdingTower);
        EXPECT_EQ(input.step(state, rig, {Space, X, Enter, Left, Right}, late), state);
        EXPECT_EQ(carryOf(rig), holdingTower);
        EXPECT_FALSE(input.clockRestarted());
    }
}

TEST(Controller, ReleasingTheDriveKeyFollowsTheReleaseRule) {
    const int stay = -100; // stands for "the drive state itself"
    struct ReleaseCase {
        const char* name;
        Carry carry;
        int expected;
    };
    const ReleaseCase cases[] = {
        // A package on the ground wins over everything else
        {"package down, tower held, arms out", {true, true, Tower, Oxygenator}, PackageLanded},
        {"package down", {false, false, NoMachine, Planter}, PackageLanded},
        // Carrying: back to Carrying while the kind is known
        {"carrying the tower", {false, true, Tower, NoMachine}, Carrying},
        {"carrying an oxygenator", {true, true, Oxygenator, NoMachine}, Carrying},
        {"carrying no kind", {false, true, NoMachine, NoMachine}, stay},
        {"carrying no kind, arms out", {true, true, NoMachine, NoMachine}, stay},
        // Empty-handed: the arm pose decides
        {"arms out", {true, false, NoMachine, NoMachine}, ArmsExtended},
        {"arms in", {false, false, NoMachine, NoMachine}, Idle},
    };
    for (const ReleaseCase& c : cases) {
        for (int drive : {DriveRight, DriveLeft}) {
            const Key otherKey = drive == DriveRight ? Left : Right;
            for (bool otherHeld : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", state " + std::to_string(drive) +
                             (otherHeld ? ", other drive key held" : ""));
                Controller input;
                RobotRig rig = rigWith(c.carry);
                const int result = otherHeld ? input.step(drive, rig, {otherKey}, late)
                                             : input.step(drive, rig, {}, late);
                EXPECT_EQ(result, c.expected == stay ? drive : c.expected);
                EXPECT_EQ(carryOf(rig), c.carry);
                EXPECT_FALSE(input.clockRestarted());
            }
        }
    }
}

TEST(Controller, OneClockServesEveryDebouncedKeyInEveryState) {
    struct Pair {
        int firstState;
        Key firstKey;
        int secondState;
        Key secondKey;
        int secondResult;
    };
    const Pair pairs[] = {
        {Title, Space, Intro, Space, Carrying},  // same key, next state
        {Idle, X, Menu, Right, MenuNext},        // menu opened, selector moved
        {Menu, Right, Menu, Enter, ConfirmMenu}, // two keys of one state
        {Menu, Left, Menu, Left, MenuPrevious},  // the same key again
        {Carrying, Space, Idle, X, OpenMenu},    // machine set down, menu called
        {Idle, Space, ArmsExtended, Space, RetractArms},
        {MissionComplete, Space, Menu, Enter, ConfirmMenu},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE("state " + std::to_string(p.firstState) + " then " +
                     std::to_string(p.secondState));
        Controller input;
        RobotRig rig = rigWith(standing);
        ASSERT_NE(input.step(p.firstState, rig, {p.firstKey}, late), p.firstState);
        // Each try is lost; only the time since the accepted press counts.
        EXPECT_EQ(input.step(p.secondState, rig, {p.secondKey}, early), p.secondState);
        EXPECT_EQ(input.step(p.secondState, rig, {p.secondKey}, atDelay - early), p.secondState);
        EXPECT_EQ(input.step(p.secondState, rig, {p.secondKey}, justPast - atDelay),
                  p.secondResult);
        EXPECT_TRUE(input.clockRestarted());
    }
}

TEST(Controller, AnEarlyPressIsLostNotDelayed) {
    struct Case {
        const char* name;
        bool stillHeld; // the key is still down once the delay has passed
        int expected;
    };
    const Case cases[] = {
        {"released before the delay passed", false, Idle},
        {"held until the delay passed", true, ArmsExtended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller input;
        RobotRig rig = rigWith(standing);
        ASSERT_EQ(input.step(Idle, rig, {Space}, early), Idle);
        if (c.stillHeld)
            EXPECT_EQ(input.step(Idle, rig, {Space}, late), c.expected);
        else
            EXPECT_EQ(input.step(Idle, rig, {}, late), c.expected);
    }
}

TEST(Controller, DrivingNeitherWaitsForNorRestartsTheKeyClock) {
    Controller input;
    RobotRig rig = rigWith(standing);
    ASSERT_EQ(input.step(Idle, rig, {Space}, late), ArmsExtended);
    // Driving starts at once after an accepted press ...
    EXPECT_EQ(input.step(ArmsExtended, rig, {Right}, sf::Time::Zero), DriveRight);
    EXPECT_EQ(input.step(DriveRight, rig, {Right}, sf::milliseconds(50)), DriveRight);
    EXPECT_EQ(input.step(DriveRight, rig, {}, sf::milliseconds(50)), ArmsExtended);
    EXPECT_EQ(input.step(ArmsExtended, rig, {Left}, sf::milliseconds(50)), DriveLeft);
    EXPECT_EQ(input.step(DriveLeft, rig, {}, sf::milliseconds(40)), ArmsExtended);
    // ... and 0.19 s after that press Space still counts from the press itself.
    EXPECT_EQ(input.controller->keyClock.getElapsedTime(), atDelay);
    EXPECT_EQ(input.step(ArmsExtended, rig, {Space}, sf::microseconds(1)), RetractArms);
}

// Through the real frame: the controller, then the update, then the draw passes.

TEST(ControllerInTheFrame, HeldSpaceStepsThroughTheScreensOncePerDelay) {
    struct Case {
        const char* name;
        void (*setUp)(TestGame&);
        std::vector<int> statesEveryTenthSecond;
        std::vector<bool> armsExtended;
    };
    const Case cases[] = {
        {"from the title",
         [](TestGame&) {},
         {Title, Intro, Intro, Carrying, Carrying},
         {false, false, false, false, false}},
        // RetractArms lasts part of a frame: the update turns it into Idle.
        {"while idle",
         [](TestGame& t) { t.player.standByTheTower(); },
         {Idle, ArmsExtended, ArmsExtended, Idle, Idle, ArmsExtended},
         {false, true, true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t;
        c.setUp(t);
        t.player.hold(Space);
        for (size_t i = 0; i < c.statesEveryTenthSecond.size(); ++i) {
            t.player.frame(0.1f);
            EXPECT_EQ(t.game->hud.state, c.statesEveryTenthSecond[i]) << "frame " << i;
            EXPECT_EQ(t.game->rig.armsExtended, c.armsExtended[i]) << "frame " << i;
        }
        t.player.releaseAll();
    }
}

TEST(ControllerInTheFrame, ReleasingRightWhileLeftIsHeldStopsForOneFrame) {
    TestGame t;
    t.player.startPlaying();
    t.player.hold(Right);
    t.player.frame();
    ASSERT_EQ(t.game->hud.state, DriveRight);
    t.player.hold(Left);
    t.player.frame();
    EXPECT_EQ(t.game->hud.state, DriveRight);
    EXPECT_TRUE(t.game->hud.facingRight);
    t.player.release(Right);
    t.player.frame();
    EXPECT_EQ(t.game->hud.state, Carrying);
    EXPECT_TRUE(t.game->hud.facingRight);
    t.player.frame();
    EXPECT_EQ(t.game->hud.state, DriveLeft);
    EXPECT_FALSE(t.game->hud.facingRight);
    t.player.releaseAll();
}

TEST(ControllerInTheFrame, SpaceRightAfterADriveCountsFromTheLastAcceptedPress) {
    TestGame t;
    t.player.standByTheTower(); // Space accepted in the last frame
    t.player.hold(Right);
    t.player.frames(10, 0.01f);
    ASSERT_EQ(t.game->hud.state, DriveRight);
    t.player.release(Right);
    t.player.frame(0.05f);
    ASSERT_EQ(t.game->hud.state, Idle);
    t.player.hold(Space);
    t.player.frame(0.04f); // 0.19 s since the press: not yet
    EXPECT_EQ(t.game->hud.state, Idle);
    t.player.frame(0.001f);
    EXPECT_EQ(t.game->hud.state, ArmsExtended);
    t.player.releaseAll();
}

TEST(ControllerInTheFrame, NoKeyActsDuringTheDescent) {
    TestGame t;
    t.player.standByTheTower();
    t.player.order(Oxygenator);
    ASSERT_EQ(t.game->hud.state, AirDropDescent);
    const float landscapeX = t.game->world.landscapeSprite.getPosition().x;
    for (Key key : allKeys)
        t.player.hold(key);
    for (int i = 0; i < 20; ++i) {
        t.player.frame(0.02f);
        EXPECT_EQ(t.game->hud.state, AirDropDescent);
    }
    EXPECT_EQ(t.game->world.landscapeSprite.getPosition().x, landscapeX);
    EXPECT_GT(t.game->controller.keyClock.getElapsedTime(), sf::milliseconds(390));
    t.player.releaseAll();
}

TEST(ControllerInTheFrame, SpaceAfterTheWinOnlyRestartsTheKeyClock) {
    TestGame t;
    t.player.standByTheTower();
    recoverThePlanet(t.game->world); // the planet lives
    t.player.frame();
    ASSERT_EQ(t.game->hud.state, MissionComplete);
    t.player.hold(Space);
    t.player.frame(0.3f);
    EXPECT_EQ(t.game->hud.state, MissionComplete);
    EXPECT_EQ(t.game->controller.keyClock.getElapsedTime(), sf::Time::Zero);
    t.player.releaseAll();
}
