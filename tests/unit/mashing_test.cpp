// Key mashing: random key states, frame after frame, through the real frame on virtual
// time, with the game's invariants checked at the end of every frame. The key states
// and frame times come from a fixed seed, so a failure names its seed and frame and
// replays exactly.
//
// Ten games of 100,000 frames each, a million frames in all: a mashed game is won after
// 70,000 to 90,000 frames, so each game passes through every phase of the play, and
// then stays won. Most frames go to a target that runs every step and every draw pass
// of the frame but hands nothing to OpenGL, which keeps the million frames to about
// half a minute; every 4096th frame is drawn for real, off-screen.
//
// MASHING_SEED=<n> replays the game of one seed; MASHING_FRAMES=<n> sets the frames per
// game, e.g. MASHING_SEED=7 MASHING_FRAMES=2000000 for one long game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>

#include "app/Clock.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "support/Player.h"
#include "support/Seams.h"

namespace {

// Runs the frame's logic and draw passes; OpenGL is never reached, since a target
// that cannot be made active draws nothing.
class NoDrawTarget : public sf::RenderTarget {
public:
    NoDrawTarget() { initialize(); }
    sf::Vector2u getSize() const override { return {600, 337}; }
    bool setActive(bool) override { return false; }
};

// A keyboard that holds each key for runs of frames: drives last hundreds of frames
// and lean right, so the robot gets far enough for packages to come within reach.
struct Mashing {
    struct KeyHabit {
        sf::Keyboard::Key key;
        double press;   // chance per frame that the key goes down
        double release; // chance per frame that a held key comes up
    };
    static constexpr KeyHabit habits[] = {
        {sf::Keyboard::Space, 0.02, 0.3},   {sf::Keyboard::X, 0.01, 0.3},
        {sf::Keyboard::Enter, 0.01, 0.3},   {sf::Keyboard::Right, 0.004, 0.002},
        {sf::Keyboard::Left, 0.003, 0.004},
    };

    explicit Mashing(std::uint32_t seed) : random(seed) {}

    void nextKeys(Player& player) {
        for (int i = 0; i < 5; ++i) {
            const double roll = chance(random);
            if (held[i] && roll < habits[i].release)
                held[i] = false;
            else if (!held[i] && roll < habits[i].press)
                held[i] = true;
            if (held[i])
                player.hold(habits[i].key);
            else
                player.release(habits[i].key);
        }
    }

    // Mostly fast frames; now and then a slow one, past the key delay or a stat tick.
    float nextFrameSeconds() {
        const double roll = chance(random);
        if (roll < 0.005)
            return 1.0f + 0.5f * static_cast<float>(chance(random));
        if (roll < 0.05)
            return 0.05f + 0.25f * static_cast<float>(chance(random));
        return 0.0005f + 0.0095f * static_cast<float>(chance(random));
    }

    std::mt19937 random;
    std::uniform_real_distribution<double> chance{0.0, 1.0};
    bool held[5] = {};
};

// True for the states that can still hold at the end of a frame; the others last part
// of one frame and are resolved by the next step of the same frame.
bool isLastingState(int state) {
    switch (state) {
    case Title:
    case Intro:
    case AirDropDescent:
    case Menu:
    case PackageLanded:
    case ArmsExtended:
    case Carrying:
    case Idle:
    case DriveRight:
    case DriveLeft:
    case MissionComplete:
        return true;
    default:
        return false;
    }
}

// What the previous frame left, for the rules that say how things may change.
struct Before {
    int state = Title;
    bool locked[6] = {};
    sf::Color sky, land;
    std::vector<Machine> machines;
};

bool colourRose(const sf::Color& now, const sf::Color& before) {
    return now.r > before.r || now.g > before.g || now.b > before.b || now.a != before.a;
}

// Every rule the end of a frame must keep; empty when all hold.
std::string brokenRules(const Game& game, const Before& before) {
    std::ostringstream broken;
    const Hud& hud = game.hud;
    const RobotRig& rig = game.rig;
    const int state = hud.state;
    if (!isLastingState(state))
        broken << "state " << state << " cannot last across frames; ";
    if (before.state == MissionComplete && state != MissionComplete)
        broken << "left MissionComplete for " << state << "; ";

    // The delivery fields, by the phase of the delivery.
    const bool driving = state == DriveRight || state == DriveLeft;
    if (state != MissionComplete) {
        if (rig.carrying) {
            const bool carryState =
                state == Title || state == Intro || state == Carrying || driving;
            if (!carryState || rig.carriedType < 0 || hud.chosenType != -1 || rig.droppedType != -1)
                broken << "carrying in state " << state << " with carried " << rig.carriedType
                       << ", chosen " << hud.chosenType << ", dropped " << rig.droppedType << "; ";
        } else if (hud.chosenType >= 0) {
            const bool orderState =
                state == Menu || state == AirDropDescent || state == PackageLanded || driving;
            // The frame of the landing draws the descent, so the label has not yet
            // recorded the dropped kind.
            const bool landedThisFrame = state == PackageLanded && before.state == AirDropDescent;
            const bool onGround = state == PackageLanded || driving;
            const int dropped = onGround && !landedThisFrame ? hud.chosenType : -1;
            if (!orderState || rig.carriedType != -1 || rig.droppedType != dropped)
                broken << "order of " << hud.chosenType << " in state " << state << " with carried "
                       << rig.carriedType << ", dropped " << rig.droppedType << "; ";
            if (state == Menu && hud.chosenType != hud.selection)
                broken << "menu shows slot " << hud.selection << " but orders " << hud.chosenType
                       << "; ";
        } else {
            const bool standState = state == Idle || state == ArmsExtended || driving;
            if (!standState || rig.carriedType != -1 || rig.droppedType != -1)
                broken << "nothing under way in state " << state << " with carried "
                       << rig.carriedType << ", dropped " << rig.droppedType << "; ";
        }
        if ((state == Idle && rig.armsExtended) || (state == ArmsExtended && !rig.armsExtended))
            broken << "arms " << (rig.armsExtended ? "out" : "in") << " in state " << state << "; ";
    }

    if (hud.selection < 0 || hud.selection > 5 || hud.locked[hud.selection])
        broken << "selection rests on slot " << hud.selection << "; ";
    for (const float stat : {hud.oxygen, hud.moisture, hud.radiation, hud.energy})
        if (!(stat >= 0.f && stat <= 1.f))
            broken << "stat " << stat << " outside 0..1; ";
    for (int slot = 0; slot < 6; ++slot)
        if (hud.locked[slot] && !before.locked[slot])
            broken << "slot " << slot << " locked again; ";
    if (colourRose(game.world.skyTint, before.sky) || colourRose(game.world.landTint, before.land))
        broken << "a tint rose; ";

    const std::vector<Machine>& machines = game.colony.machines;
    if (machines.size() < before.machines.size())
        broken << "machines went from " << before.machines.size() << " to " << machines.size()
               << "; ";
    else
        for (std::size_t i = 0; i < before.machines.size(); ++i)
            if (machines[i].kind != before.machines[i].kind ||
                machines[i].position != before.machines[i].position || !machines[i].placed)
                broken << "machine " << i << " changed; ";
    return broken.str();
}

void remember(const Game& game, Before& before) {
    before.state = game.hud.state;
    std::copy(std::begin(game.hud.locked), std::end(game.hud.locked), before.locked);
    before.sky = game.world.skyTint;
    before.land = game.world.landTint;
    if (game.colony.machines.size() != before.machines.size())
        before.machines = game.colony.machines;
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer a frame costs several times as much: the sanitized suite
// mashes the first 20,000 frames of each game, the usual build the million.
constexpr long framesPerGame = 20000;
#else
constexpr long framesPerGame = 100000;
#endif

long fromEnvironment(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : fallback;
}

// How far one run got, to show that the mashing reaches the deep states.
struct Reached {
    long frames = 0;
    int statesSeen = 0;
    std::size_t machines = 0;
    long wonAt = 0; // frame of the win, or 0
};

Reached mash(std::uint32_t seed, long frames) {
    useTestSeams();
    Game game;
    game.start();
    NoDrawTarget quiet;
    sf::RenderTexture drawn;
    drawn.create(60, 34);
    const sf::View view(sf::FloatRect(0.f, 0.f, 600.f, 337.f));
    drawn.setView(view);
    long frame = 0; // of this game
    Player player(
        game,
        [&](float seconds) {
            gameTime::advance(sf::seconds(seconds));
            if (++frame % 4096 == 0) {
                game.frame(drawn, view);
                drawn.display();
            } else {
                game.frame(quiet, view);
            }
        },
        0.f);

    Mashing keys(seed);
    Before before;
    remember(game, before);
    bool seen[19] = {};
    Reached reached;
    while (frame < frames) {
        keys.nextKeys(player);
        player.frame(keys.nextFrameSeconds());
        const std::string broken = brokenRules(game, before);
        if (!broken.empty()) {
            ADD_FAILURE() << "seed " << seed << " frame " << frame << ": " << broken;
            break;
        }
        remember(game, before);
        seen[game.hud.state] = true;
        if (game.hud.state == MissionComplete && !reached.wonAt)
            reached.wonAt = frame;
        reached.frames = frame;
    }
    for (const bool s : seen)
        reached.statesSeen += s;
    reached.machines = game.colony.machines.size();
    player.releaseAll();
    return reached;
}

} // namespace

TEST(Mashing, InvariantsHoldEveryFrame) {
    const long frames = fromEnvironment("MASHING_FRAMES", framesPerGame);
    const long onlySeed = fromEnvironment("MASHING_SEED", 0);
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        if (onlySeed && seed != static_cast<std::uint32_t>(onlySeed))
            continue;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Reached reached = mash(seed, frames);
        EXPECT_EQ(reached.frames, frames);
        std::printf("seed %u: %ld frames, %d lasting states seen, %zu machines, won at frame %ld\n",
                    seed, reached.frames, reached.statesSeen, reached.machines, reached.wonAt);
    }
}
