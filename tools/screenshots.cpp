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
#include "support/Player.h"
#include "support/Seams.h"

namespace {

// Driving moves the scene by a fixed step each frame, so game time passes while driving
// only as fast as the frames do; at 1000 a second the machines barely act meanwhile.
constexpr float driveFrame = Player::drivingSeconds;
constexpr float waitFrame = 0.26f;  // a little over a recovery step: one step a frame
constexpr float waitLimit = 5000.f; // s of play before a wait is given up
constexpr float driveLimit = 200.f; // s of driving, 5000 px, before it is given up

[[noreturn]] void fail(const std::string& step) {
    std::fprintf(stderr, "tesmar_screenshots: stuck at %s\n", step.c_str());
    std::exit(1);
}

// The game, played from the title to the win into a small target, and drawn at the
// window's size for each shot.
class Shots {
public:
    explicit Shots(std::string outDir) : outDir(std::move(outDir)) {
        // Tens of thousands of frames lie between the shots (driving moves the scene a
        // fortieth of a pixel a frame); they run through the same frame into a small
        // target, which a software renderer fills ten times faster. Only the shots are
        // drawn at the window's size.
        full.create(600, 337);
        fast.create(60, 34);
        defaultView = full.getDefaultView();
        view = defaultView;
        game.start();
    }

    // Drives until the robot stands the given distance right of its start.
    void driveTo(float distance) {
        const bool right = distance > player.distanceDriven();
        const bool reached = player.driveUntil(
            right ? sf::Keyboard::Right : sf::Keyboard::Left,
            [&] {
                return right ? player.distanceDriven() >= distance
                             : player.distanceDriven() <= distance;
            },
            driveLimit);
        if (!reached)
            fail("driving to " + std::to_string(distance));
    }

    void waitUntil(const std::function<bool()>& done, const std::string& what,
                   float seconds = waitFrame) {
        if (!player.waitUntil(done, waitLimit, seconds))
            fail("waiting for " + what);
    }

    void expectState(int state, const std::string& after) {
        if (game.hud.state != state)
            fail(after + " (state " + std::to_string(game.hud.state) + ", wanted " +
                 std::to_string(state) + ")");
    }

    // Orders a machine, picks it up where it lands (already within reach), carries it
    // a little further right and sets it down.
    void deliver(int kind, float spacing) {
        player.order(kind);
        player.waitForLanding();
        player.fetchPackage();
        driveTo(player.distanceDriven() + spacing);
        setDown();
    }

    void setDown() {
        player.setDown();
        report("set down");
    }

    // Draws the next frame at full size and saves it.
    void shot(const std::string& name, float seconds = driveFrame) {
        shooting = true;
        player.frame(seconds);
        shooting = false;
        const std::string path = outDir + "/" + name + ".png";
        if (!full.getTexture().copyToImage().saveToFile(path))
            fail("saving " + path);
        report(name);
    }

    // One line of the game's state, so a shot that looks off can be traced to its cause.
    void report(const std::string& what) const {
        std::printf(
            "%-22s t %6.1f s  state %2d  scroll %6.1f  O %.2f M %.2f R %.2f E %.2f  sky red %3d  "
            "land red %3d  machines %zu\n",
            what.c_str(), static_cast<double>(player.seconds()), game.hud.state,
            static_cast<double>(player.distanceDriven()), static_cast<double>(game.hud.oxygen),
            static_cast<double>(game.hud.moisture), static_cast<double>(game.hud.radiation),
            static_cast<double>(game.hud.energy), game.world.skyTint.r, game.world.landTint.r,
            game.colony.machines.size());
    }

private:
    // The window keeps the view the last frame left on it (the frame after a landing
    // draws its layers zoomed out); carry it over whichever target draws.
    void run(float seconds) {
        sf::RenderTexture& target = shooting ? full : fast;
        gameTime::advance(sf::seconds(seconds));
        target.setView(view);
        game.frame(target, defaultView);
        target.display();
        view = target.getView();
    }

    std::string outDir;
    TestSeams seams; // before the game and its clocks
    sf::RenderTexture full, fast;
    sf::View defaultView, view;
    bool shooting = false;

public:
    Game game;
    Player player{game, [this](float seconds) { run(seconds); }, driveFrame};
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tesmar_screenshots OUTDIR\n");
        return 2;
    }
    Shots s(argv[1]);
    Player& p = s.player;
    const Hud& hud = s.game.hud;
    const World& world = s.game.world;
    try {
        p.frames(3);
        s.shot("01-title");
        p.press(sf::Keyboard::Space);
        s.shot("02-intro");
        p.press(sf::Keyboard::Space);
        p.frames(30);
        s.shot("03-carrying-tower");

        // At the start the landscape cannot scroll further left, but the robot turns round.
        p.drive(sf::Keyboard::Left, 60);
        s.shot("04-facing-left");

        // The tower stands where the robot started; drive on so it shows beside the robot.
        p.setDown();
        s.driveTo(140.f);
        s.shot("05-tower-placed");
        p.press(sf::Keyboard::Space);
        s.expectState(ArmsExtended, "Space beside the tower");
        p.frames(30);
        s.shot("06-arms-extended");
        p.press(sf::Keyboard::Space);
        p.frame();
        s.expectState(Idle, "Space to pull the arms in");

        // The first order lands out of reach, right of the robot.
        p.order(Oxygenator);
        s.waitUntil([&] { return s.game.descentY > -1000.f; }, "the package half way down",
                    Player::descentSeconds);
        s.shot("07-descent", Player::descentSeconds);
        p.waitForLanding();
        p.frames(3);
        s.expectState(PackageLanded, "a landing out of reach");
        s.shot("08-package-landed");

        // Drive up to it; it is picked up when the robot stops with it in reach. From here
        // on every landing spot is within reach, so each order is picked up where it lands.
        p.fetchPackage();
        s.driveTo(p.distanceDriven() + 110.f);
        s.setDown();

        // The Oxygenator raises oxygen until the Solar Panel unlocks, whose energy unlocks
        // the Vaporizer. Oxygen goes on rising until the vaporizers hold it, a little below
        // where the sky starts to turn.
        s.waitUntil([&] { return !hud.locked[SolarPanel]; }, "the Solar Panel to unlock");
        s.deliver(SolarPanel, 70.f);
        s.waitUntil([&] { return !hud.locked[Vaporizer] && hud.oxygen > 0.6f; },
                    "the Vaporizer to unlock");
        p.selectInMenu(Vaporizer);
        s.shot("09-menu");
        p.press(sf::Keyboard::Enter);
        p.waitForLanding();
        p.fetchPackage();
        s.driveTo(p.distanceDriven() + 70.f);
        s.setDown();
        s.deliver(Vaporizer, 70.f);

        // Water and power unlock the waste machines; the Toxic Waste Disposal takes the
        // radiation down, which unlocks the Planter.
        s.waitUntil([&] { return !hud.locked[ToxicWasteDisposal]; },
                    "the waste machines to unlock");
        s.deliver(ToxicWasteDisposal, 40.f);
        s.shot("10-machines");
        s.waitUntil([&] { return !hud.locked[Planter]; }, "the Planter to unlock");
        s.deliver(Planter, 40.f);

        // Moist, clean land turns green first; the Planter's oxygen then turns the sky.
        s.waitUntil([&] { return world.skyTint.r + world.landTint.r <= 256; },
                    "the planet to recover half way");
        s.shot("11-half-recovered", waitFrame);
        s.waitUntil([&] { return hud.state == MissionComplete; }, "the win");
        s.shot("12-mission-complete", waitFrame);
    } catch (const Player::Stuck& stuck) {
        fail(stuck.what());
    }
    return 0;
}
