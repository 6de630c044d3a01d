// Plays the real game off-screen through every screen that loads or shows an asset,
// with the tune streaming as it does in the window, and exits 0 once a delivered
// machine stands. Run it from a folder holding assets/ (damaged or not): a crash, a
// hang or a run-away allocation on some file shows as a signal, a timeout or a memory
// limit hit; a script that could not finish exits 1 and says where it stopped.
//
//   asset_probe [seconds]   seconds: how long, in real time, the run lasts at least, so
//                           that the tune's stream thread decodes, loops and refills
//                           (default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <sys/resource.h>

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>

#include "app/BackgroundMusic.h"
#include "app/Clock.h"
#include "app/Game.h"
#include "support/TestGame.h"

namespace {

constexpr float frameSeconds = 0.031f; // a little over the descent's step, so it lands fast

struct Probe {
    Game& game;
    sf::RenderTexture& target;
    const sf::View& view;

    void frame(float seconds = frameSeconds) {
        gameTime::advance(sf::seconds(seconds));
        game.frame(target, view);
        target.display();
        // Without a flush llvmpipe keeps every frame's commands of an off-screen target.
        glFlush();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Holds a key past the key delay for one frame.
    void press(sf::Keyboard::Key key) {
        scriptedKeys::hold(key);
        frame(0.2f);
        scriptedKeys::release(key);
        frame();
    }
    bool expect(int state, const char* step) {
        if (game.hud.state == state)
            return true;
        std::fprintf(stderr, "asset_probe: after %s the state is %d, not %d\n", step,
                     game.hud.state, state);
        return false;
    }
};

// Seconds of processor time this process has used, on all its threads.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// VmHWM of this process: the most memory it has held at once.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

// The game never seeds std::rand, and its first landing spot lies far from the robot.
// A seed whose first draw lands the package within reach (less than 100 of the 500
// spots) spares the probe a drive of thousands of frames.
void seedNearLanding() {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 500 < 100) {
            std::srand(seed);
            return;
        }
    }
}

int main(int argc, char** argv) {
    const double listenSeconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    const auto started = std::chrono::steady_clock::now();
    useTestSeams();
    seedNearLanding();
    Game game;
    game.start();

    // A small target keeps the frames cheap; the view still shows the whole 600 by 337
    // scene, so every sprite and glyph is drawn as in the window.
    sf::RenderTexture target;
    target.create(120, 68);
    const sf::View view(sf::FloatRect(0.f, 0.f, 600.f, 337.f));
    target.setView(view);

    sf::Music music;
    startMusic(music);

    Probe p{game, target, view};
    p.frame();
    // Where the game would show its window: every asset loaded, the first frame drawn. In
    // processor time, so that a machine busy with other work does not look like a slow
    // file; a file that blocks the game meets the runner's time limit instead.
    const double firstFrameSeconds = cpuSeconds();
    p.frames(2);
    p.press(sf::Keyboard::Space); // title to intro
    if (!p.expect(Intro, "Space on the title"))
        return 1;
    p.press(sf::Keyboard::Space); // into the game, holding the tower
    if (!p.expect(Carrying, "Space on the intro"))
        return 1;

    // A short drive each way, with the robot mirrored and its treads turning.
    for (const sf::Keyboard::Key key : {sf::Keyboard::Right, sf::Keyboard::Left}) {
        scriptedKeys::hold(key);
        p.frames(100);
        scriptedKeys::release(key);
        p.frame();
    }
    p.press(sf::Keyboard::Space); // set the tower down
    if (!p.expect(Idle, "setting the tower down"))
        return 1;
    p.press(sf::Keyboard::Space); // arms out
    p.press(sf::Keyboard::Space); // and in
    p.press(sf::Keyboard::X);     // call the mothership
    if (!p.expect(Menu, "X"))
        return 1;
    p.press(sf::Keyboard::Right);
    p.press(sf::Keyboard::Left);
    p.press(sf::Keyboard::Enter); // order the Oxygenator
    for (int i = 0; i < 400 && game.hud.state == AirDropDescent; ++i)
        p.frame();
    p.frames(2); // lands, then is picked up with the sound
    if (!p.expect(Carrying, "the descent"))
        return 1;
    p.press(sf::Keyboard::Space); // place the Oxygenator, which reads its image again
    if (!p.expect(Idle, "placing the Oxygenator"))
        return 1;
    p.frames(5);

    // Let the tune's stream thread decode, loop and refill for a while in real time.
    std::this_thread::sleep_until(started + std::chrono::duration<double>(listenSeconds));
    p.frames(3);
    std::printf("asset_probe: %zu machines placed, music %s, first frame after cpu %.2f s, "
                "peak %ld KiB, cpu %.2f s\n",
                game.colony.machines.size(),
                music.getStatus() == sf::Music::Playing ? "playing" : "not playing",
                firstFrameSeconds, peakResidentKiB(), cpuSeconds());
    return 0;
}
