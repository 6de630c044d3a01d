#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <SFML/Window/Keyboard.hpp>

struct Game;

// Plays the real game the way a player does: keys held and let go through the key seam,
// one real frame at a time on virtual time. Whoever owns the game runs its frames (a
// test's off-screen target, the asset probe's small one, the screenshot tool's, the
// benchmark's window) and hands the player a callable that runs one frame after the given
// virtual seconds. The game must have been made after useTestSeams().
//
// The steps that promise where the game ends up (startPlaying, setDown, order, bring, ...)
// throw Player::Stuck, naming the step and the state, when it does not get there.
class Player {
public:
    using Key = sf::Keyboard::Key;
    using FrameRunner = std::function<void(float seconds)>;

    struct Stuck : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Frame lengths, s.
    static constexpr float pressSeconds = 0.2f; // past the 0.19 s key delay
    // Driving moves the scene a fixed step each frame; short frames keep the stats and
    // animations almost still meanwhile.
    static constexpr float drivingSeconds = 0.001f;
    // A little over the descent's 0.03 s step: one step a frame.
    static constexpr float descentSeconds = 0.031f;
    static constexpr float waitingSeconds = 0.02f;

    // frameSeconds: the length of a frame where a step names none.
    Player(Game& game, FrameRunner runFrame, float frameSeconds);

    // Frames after the given virtual seconds each, or the player's frame length.
    void frame();
    void frame(float seconds);
    void frames(int count);
    void frames(int count, float seconds);

    // The scripted keyboard, for keys held across frames.
    void hold(Key key);
    void release(Key key);
    void releaseAll();

    // Holds the key for one frame, late enough for a debounced press to count.
    void press(Key key);

    // Holds the key for the given frames, then lets go for one more.
    void drive(Key key, int count, float seconds = drivingSeconds);

    // Holds the key, frame after frame, until the condition holds, then lets go for one
    // more frame; false if it did not hold within the given seconds of play.
    bool driveUntil(Key key, const std::function<bool()>& done, float limitSeconds,
                    float seconds = drivingSeconds);

    // Runs frames until the condition holds; false if it did not within the given seconds.
    bool waitUntil(const std::function<bool()>& done, float limitSeconds,
                   float seconds = waitingSeconds);

    // Title, intro, and into the game: the robot carries the tower.
    void startPlaying();

    // Space while carrying: the machine is set down, the robot stands idle.
    void setDown();

    // Title to play, and the tower set down: the robot stands idle beside it.
    void standByTheTower();

    // X, then the selector to the kind's slot: Right from the first slot, except for the
    // Planter, one step Left from it.
    void selectInMenu(int kind);

    // From standing idle: the kind selected and ordered with Enter; the descent begins.
    void order(int kind);

    // Descent frames until the package has landed.
    void waitForLanding(float seconds = descentSeconds);

    // From a landed package: drives right until it is within reach and stops, and the
    // standing frame takes it into the robot's arms.
    void fetchPackage();

    // One whole air drop from standing idle: ordered, landed, fetched and set down where
    // the robot stands.
    void bring(int kind);

    // Virtual seconds and frames this player has run.
    float seconds() const { return played; }
    long framesRun() const { return frameCount; }

    // How far the robot has driven right of its start, in landscape pixels.
    float distanceDriven() const;

private:
    void expectState(int state, const std::string& step) const;

    Game& game;
    FrameRunner runFrame;
    float frameSeconds;
    float played = 0.f;
    long frameCount = 0;
};
