// Screenshots of the real game for the README and for looking the art over: the real
// frame, drawn off-screen on virtual time, while scripted keys play from the title to
// the win. Every screen is reached by play; nothing is set by hand.
//
// Usage: tesmar_screenshots OUTDIR (run from the folder that holds assets/; the
// wrapper tools/screenshots.sh builds it and runs it under Xvfb).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/Clock.h"
#include "app/Game.h"
#include "support/TestGame.h"

namespace {

// Driving moves the scene by a fixed step each frame, so game time passes while driving
// only as fast as the frames do; at 1000 a second the machines barely act meanwhile.
constexpr float driveFrame = 0.001f;
constexpr float descentFrame = 0.031f;     // a little over the descent's step: one step a frame
constexpr float waitFrame = 0.26f;         // a little over a recovery step: one step a frame
constexpr float landscapeStartX = -2550.f; // the landscape before any driving

class Player {
public:
    explicit Player(std::string outDir) : outDir(std::move(outDir)) {
        // Tens of thousands of frames lie between the shots (driving moves the scene a
        // fortieth of a pixel a frame); they run through the same frame into a small
        // target, which a software renderer fills ten times faster. Only the shots are
        // drawn at the window's size.
        fast.create(60, 34);
        view = t.defaultView;
    }

    // One frame of play, drawn small.
    void frame(float seconds = driveFrame) { run(fast, seconds); }

    void frames(int count, float seconds = driveFrame) {
        for (int i = 0; i < count; ++i)
            frame(seconds);
    }

    // Holds the key for one frame, late enough for a debounced press to count.
    void press(sf::Keyboard::Key key) {
        scriptedKeys::hold(key);
        frame(0.2f);
        scriptedKeys::release(key);
    }

    // Holds a drive key for the given number of frames, then lets go.
    void drive(sf::Keyboard::Key key, int count) {
        scriptedKeys::hold(key);
        frames(count);
        scriptedKeys::release(key);
        frame();
    }

    // How far the robot has driven right of its start, in landscape pixels.
    float scroll() const { return landscapeStartX - t.game->world.landscapeSprite.getPosition().x; }

    // Drives until the robot stands the given distance right of its start.
    void driveTo(float distance) {
        const bool right = distance > scroll();
        const sf::Keyboard::Key key = right ? sf::Keyboard::Right : sf::Keyboard::Left;
        scriptedKeys::hold(key);
        for (int i = 0; right ? scroll() < distance : scroll() > distance; ++i) {
            if (i > 200000)
                fail("driving to " + std::to_string(distance));
            frame();
        }
        scriptedKeys::release(key);
        frame();
    }

    // Runs frames of the given length until the condition holds.
    void waitUntil(const std::function<bool()>& done, const std::string& what,
                   float seconds = waitFrame) {
        for (int i = 0; !done(); ++i) {
            if (i > 20000)
                fail("waiting for " + what);
            frame(seconds);
        }
    }

    void expectState(int state, const std::string& after) {
        if (t.game->hud.state != state)
            fail(after + " (state " + std::to_string(t.game->hud.state) + ", wanted " +
                 std::to_string(state) + ")");
    }

    // Opens the air-drop menu and moves the selector onto the slot.
    void openMenuAt(int slot) {
        press(sf::Keyboard::X);
        expectState(Menu, "X to open the menu");
        if (slot == 5) {
            press(sf::Keyboard::Left); // Planter: the menu wraps from the first slot
        } else {
            for (int i = 0; i < slot; ++i)
                press(sf::Keyboard::Right);
        }
        if (t.game->hud.selection != slot)
            fail("moving the selector to slot " + std::to_string(slot) + " (it is on " +
                 std::to_string(t.game->hud.selection) + ")");
    }

    // Orders the selected machine and plays the descent until the package lands.
    void orderAndLand() {
        press(sf::Keyboard::Enter);
        expectState(AirDropDescent, "Enter in the menu");
        waitUntil([this] { return t.game->hud.state != AirDropDescent; }, "the landing",
                  descentFrame);
        frame(); // the first frame on the planet: picked up at once when within reach
    }

    // Orders a machine, picks it up where it lands (already within reach), carries it
    // a little further right and sets it down.
    void deliver(int slot, float spacing) {
        openMenuAt(slot);
        orderAndLand();
        expectState(Carrying, "the landing of machine " + std::to_string(slot) + " within reach");
        driveTo(scroll() + spacing);
        setDown();
    }

    void setDown() {
        press(sf::Keyboard::Space);
        expectState(Idle, "Space to set the machine down");
        report("set down");
    }

    // Draws the next frame at full size and saves it.
    void shot(const std::string& name, float seconds = driveFrame) {
        run(t.target, seconds);
        const std::string path = outDir + "/" + name + ".png";
        if (!t.screenshot().saveToFile(path))
            fail("saving " + path);
        report(name);
    }

    // One line of the game's state, so a shot that looks off can be traced to its cause.
    void report(const std::string& what) const {
        const Game& g = *t.game;
        std::printf(
            "%-22s t %6.1f s  state %2d  scroll %6.1f  O %.2f M %.2f R %.2f E %.2f  sky red %3d  "
            "land red %3d  machines %zu\n",
            what.c_str(), static_cast<double>(gameTime::now().asSeconds()), g.hud.state,
            static_cast<double>(scroll()), static_cast<double>(g.hud.oxygen),
            static_cast<double>(g.hud.moisture), static_cast<double>(g.hud.radiation),
            static_cast<double>(g.hud.energy), g.world.skyTint.r, g.world.landTint.r,
            g.colony.machines.size());
    }

    [[noreturn]] void fail(const std::string& step) {
        std::fprintf(stderr, "tesmar_screenshots: stuck at %s\n", step.c_str());
        std::exit(1);
    }

    TestGame t;

private:
    // The window keeps the view the last frame left on it (the frame after a landing
    // draws its layers zoomed out); carry it over whichever target draws.
    void run(sf::RenderTexture& target, float seconds) {
        gameTime::advance(sf::seconds(seconds));
        target.setView(view);
        t.game->frame(target, t.defaultView);
        target.display();
        view = target.getView();
    }

    std::string outDir;
    sf::RenderTexture fast;
    sf::View view;
};

enum Slot { OxygenatorSlot = 0, SolarSlot = 1, VaporizerSlot = 2, ToxicSlot = 4, PlanterSlot = 5 };

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tesmar_screenshots OUTDIR\n");
        return 2;
    }
    Player p(argv[1]);
    const Hud& hud = p.t.game->hud;
    const World& world = p.t.game->world;

    p.frames(3);
    p.shot("01-title");
    p.press(sf::Keyboard::Space);
    p.shot("02-intro");
    p.press(sf::Keyboard::Space);
    p.frames(30);
    p.shot("03-carrying-tower");

    // At the start the landscape cannot scroll further left, but the robot turns round.
    p.drive(sf::Keyboard::Left, 60);
    p.shot("04-facing-left");

    // The tower stands where the robot started; drive on so it shows beside the robot.
    p.press(sf::Keyboard::Space);
    p.expectState(Idle, "setting the tower down");
    p.driveTo(140.f);
    p.shot("05-tower-placed");
    p.press(sf::Keyboard::Space);
    p.expectState(ArmsExtended, "Space beside the tower");
    p.frames(30);
    p.shot("06-arms-extended");
    p.press(sf::Keyboard::Space);
    p.frame();
    p.expectState(Idle, "Space to pull the arms in");

    // The first order lands out of reach, right of the robot.
    p.openMenuAt(OxygenatorSlot);
    p.press(sf::Keyboard::Enter);
    p.waitUntil([&] { return p.t.game->descentY > -1000.f; }, "the package half way down",
                descentFrame);
    p.shot("07-descent", descentFrame);
    p.waitUntil([&] { return hud.state != AirDropDescent; }, "the landing", descentFrame);
    p.frames(3);
    p.expectState(PackageLanded, "a landing out of reach");
    p.shot("08-package-landed");

    // Drive up to it; it is picked up when the robot stops with it in reach. From here
    // on every landing spot is within reach, so each order is picked up where it lands.
    for (int i = 0; hud.state != Carrying; ++i) {
        if (i > 100)
            p.fail("driving up to the package");
        p.driveTo(p.scroll() + 10.f);
    }
    p.driveTo(p.scroll() + 110.f);
    p.setDown();

    // The Oxygenator raises oxygen until the Solar Panel unlocks, whose energy unlocks
    // the Vaporizer. Oxygen goes on rising until the vaporizers hold it, a little below
    // where the sky starts to turn.
    p.waitUntil([&] { return !hud.locked[SolarSlot]; }, "the Solar Panel to unlock");
    p.deliver(SolarSlot, 70.f);
    p.waitUntil([&] { return !hud.locked[VaporizerSlot] && hud.oxygen > 0.6f; },
                "the Vaporizer to unlock");
    p.openMenuAt(VaporizerSlot);
    p.shot("09-menu");
    p.orderAndLand();
    p.expectState(Carrying, "the Vaporizer's landing within reach");
    p.driveTo(p.scroll() + 70.f);
    p.setDown();
    p.deliver(VaporizerSlot, 70.f);

    // Water and power unlock the waste machines; the Toxic Waste Disposal takes the
    // radiation down, which unlocks the Planter.
    p.waitUntil([&] { return !hud.locked[ToxicSlot]; }, "the waste machines to unlock");
    p.deliver(ToxicSlot, 40.f);
    p.shot("10-machines");
    p.waitUntil([&] { return !hud.locked[PlanterSlot]; }, "the Planter to unlock");
    p.deliver(PlanterSlot, 40.f);

    // Moist, clean land turns green first; the Planter's oxygen then turns the sky.
    p.waitUntil([&] { return world.skyTint.r + world.landTint.r <= 256; },
                "the planet to recover half way");
    p.shot("11-half-recovered", waitFrame);
    p.waitUntil([&] { return hud.state == MissionComplete; }, "the win");
    p.shot("12-mission-complete", waitFrame);
    return 0;
}
