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
#include "support/Player.h"
#include "support/Seams.h"

namespace {

// A little over the descent's step, so it lands fast, and long enough that a short
// drive turns the treads.
constexpr float frameSeconds = Player::descentSeconds;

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

int main(int argc, char** argv) {
    const double listenSeconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    const auto started = std::chrono::steady_clock::now();
    useTestSeams();
    // The first landing of a run lies far from the robot; one within reach spares the
    // probe a drive of thousands of frames.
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

    Player player(
        game,
        [&](float seconds) {
            gameTime::advance(sf::seconds(seconds));
            game.frame(target, view);
            target.display();
            // Without a flush llvmpipe keeps every frame's commands of an off-screen target.
            glFlush();
        },
        frameSeconds);
    player.frame();
    // Where the game would show its window: every asset loaded, the first frame drawn. In
    // processor time, so that a machine busy with other work does not look like a slow
    // file; a file that blocks the game meets the runner's time limit instead.
    const double firstFrameSeconds = cpuSeconds();
    try {
        player.frames(2);
        player.startPlaying(); // the robot holds the tower
        // A short drive each way, with the robot mirrored and its treads turning.
        player.drive(sf::Keyboard::Right, 100, frameSeconds);
        player.drive(sf::Keyboard::Left, 100, frameSeconds);
        player.setDown();                  // the tower
        player.press(sf::Keyboard::Space); // arms out
        player.press(sf::Keyboard::Space); // and in
        // The menu, the descent, the pick-up with its sound, and the placement, which
        // reads the Oxygenator's image again.
        player.bring(Oxygenator);
        player.frames(5);
    } catch (const Player::Stuck& stuck) {
        std::fprintf(stderr, "asset_probe: %s\n", stuck.what());
        return 1;
    }

    // Let the tune's stream thread decode, loop and refill for a while in real time.
    std::this_thread::sleep_until(started + std::chrono::duration<double>(listenSeconds));
    player.frames(3);
    std::printf("asset_probe: %zu machines placed, music %s, first frame after cpu %.2f s, "
                "peak %ld KiB, cpu %.2f s\n",
                game.colony.machines.size(),
                music.getStatus() == sf::Music::Playing ? "playing" : "not playing",
                firstFrameSeconds, peakResidentKiB(), cpuSeconds());
    return 0;
}
