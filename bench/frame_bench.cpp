// Measures the real game against the least that SFML needs for the same job, and prints
// each figure beside its baseline as a ratio:
//
//   frame rate      the real frame (events, keys, update, stat tick, draw, display) in a
//                   real window, against a bare loop that draws the same sprites and texts
//                   with the same textures and does nothing else; at the start of play
//                   (carrying the tower) and with 30 machines standing
//   start-up        main's start-up up to the first displayed frame, against decoding the
//                   same asset files alone; each in a fresh process
//   allocations     heap allocations per frame in steady state (operator new and the
//                   malloc family, main thread only), beside the bare loop's
//   peak memory     VmHWM of a process that plays like the game, against the decoded
//                   texture bytes plus the VmHWM of a bare SFML window
//
// Run from the repository root under an X server: bash bench/run.sh.

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/AudioDevice.h"
#include "app/BackgroundMusic.h"
#include "app/DisplayConnection.h"
#include "app/Game.h"
#include "app/Keys.h"
#include "app/WindowEvents.h"
#include "support/ExpectedFrame.h"
#include "support/Player.h"
#include "support/Seams.h"

// After SFML and the game: Xlib's macros would clash with their names.
#include <X11/Xlib.h>

// ---------------------------------------------------------------------------------------
// Allocation counting. Only the main thread counts: the music streams on SFML's own audio
// thread, which is not part of the frame.

namespace {

thread_local bool countsAllocations = false; // set on the main thread only
unsigned long long newCalls = 0;             // operator new
unsigned long long mallocCalls = 0;          // malloc, calloc, realloc, memalign family

} // namespace

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size) {
    if (countsAllocations)
        ++mallocCalls;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    if (countsAllocations)
        ++mallocCalls;
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    if (countsAllocations)
        ++mallocCalls;
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
    if (countsAllocations)
        ++mallocCalls;
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** result, size_t alignment, size_t size) {
    void* pointer = memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}

void free(void* pointer) { __libc_free(pointer); }
}

void* operator new(std::size_t size) {
    if (countsAllocations)
        ++newCalls;
    if (void* pointer = std::malloc(size ? size : 1))
        return pointer;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { std::free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { std::free(pointer); }

namespace {

using Seconds = std::chrono::duration<double>;
using Steady = std::chrono::steady_clock;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Peak resident memory of this process, KiB.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// ---------------------------------------------------------------------------------------
// The game as main runs it: the objects, their start-up in main's order, and its frame.

const char* const windowTitle = "The Tesmar - Orvelle | TEAM DRENN ";

struct Session {
    // The scenes are reached by play on the game's own time line (see steer): in place
    // before the game and its clocks.
    TestSeams seams;
    DisplayConnection display;
    bool audio = audioDeviceOpen();
    Game game;
    sf::RenderWindow window;
    sf::View defaultView;
    sf::Music music;
    Steady::time_point lastFrame = Steady::now();

    // main's start-up: loads, then the window, then the music. The measured frames read
    // the real keyboard, as the game's do while its window has the focus.
    void open() {
        keys::readFrom(display.native);
        game.start();
        window.create(sf::VideoMode(600, 337, 32), windowTitle, sf::Style::Default);
        defaultView = window.getDefaultView();
        keys::setFocused(true);
        if (audio)
            startMusic(music);
    }

    // main's loop body, once the game's time has moved on by the step.
    void frameAfter(sf::Time step) {
        gameTime::advance(step);
        drainWindowEvents(window, game.controller.event);
        game.frame(window, defaultView);
        window.display();
    }

    // A measured frame: the game's time moves on as the real clock does, as in the game.
    void frame() {
        const Steady::time_point now = Steady::now();
        frameAfter(sf::microseconds(
            std::chrono::duration_cast<std::chrono::microseconds>(now - lastFrame).count()));
        lastFrame = now;
    }
};

// Plays the game to a scene with scripted keys, frame after frame in the window on virtual
// time; afterwards the measured frames read the real keyboard like the game does, and
// their time follows the real clock again.
void steer(Session& s, const std::function<void(Player&)>& play) {
    keys::setReader(&scriptedKeys::read);
    Player player(
        s.game, [&s](float seconds) { s.frameAfter(sf::seconds(seconds)); },
        Player::waitingSeconds);
    try {
        play(player);
    } catch (const Player::Stuck& stuck) {
        std::fprintf(stderr, "tesmar_bench: %s\n", stuck.what());
        std::exit(1);
    }
    keys::setReader(nullptr);
    s.lastFrame = Steady::now();
}

// Title, intro, then play: the robot carries the tower.
void startPlaying(Session& s) {
    steer(s, [](Player& player) { player.startPlaying(); });
}

// Sets down the tower, then brings machines of every orderable kind in turn until the
// given number stand, each as soon as its kind unlocks. Every package lands within reach
// and is set down where the robot stands.
void placeMachines(Session& s, int count) {
    steer(s, [&s, count](Player& player) {
        player.setDown();
        for (int i = 1; i < count; ++i) {
            const int kind = (i - 1) % orderableKinds;
            if (!player.waitUntil([&s, kind] { return !s.game.hud.locked[kind]; }, 600.f, 1.01f))
                throw Player::Stuck("machine " + std::to_string(kind) + " did not unlock");
            seedNearLanding();
            player.bring(kind);
        }
    });
}

// Runs the body again and again for the given seconds.
void runFor(double seconds, const std::function<void()>& body) {
    const Steady::time_point start = Steady::now();
    while (Seconds(Steady::now() - start).count() < seconds)
        body();
}

// Frame times and allocations of one loop.
struct Tally {
    std::vector<double> frameSeconds;
    unsigned long long news = 0;
    unsigned long long mallocs = 0;

    void run(const std::function<void()>& body) {
        const unsigned long long news0 = newCalls, mallocs0 = mallocCalls;
        const Steady::time_point start = Steady::now();
        countsAllocations = true;
        body();
        countsAllocations = false;
        frameSeconds.push_back(Seconds(Steady::now() - start).count());
        news += newCalls - news0;
        mallocs += mallocCalls - mallocs0;
    }

    void add(const Tally& other) {
        frameSeconds.insert(frameSeconds.end(), other.frameSeconds.begin(),
                            other.frameSeconds.end());
        news += other.news;
        mallocs += other.mallocs;
    }

    // Frames per second at the median frame time: the other work of a busy machine
    // stretches some frames a lot, and the median leaves those out.
    double framesPerSecond() const { return 1 / median(frameSeconds); }
    double newPerFrame() const { return double(news) / frameSeconds.size(); }
    double mallocPerFrame() const { return double(mallocs) / frameSeconds.size(); }
};

struct Comparison {
    Tally game, bare;           // allocations of every measured frame
    double gameRate, bareRate;  // frames per second, median of the rounds
    double ratio;               // game / bare frames per second, median of the rounds
    double lowRatio, highRatio; // the lowest and highest of the rounds' ratios
};

// The window's picture after the given drawing, which must not display it.
sf::Image pictureAfter(sf::RenderWindow& window, const std::function<void()>& draw) {
    draw();
    sf::Texture copy;
    copy.create(window.getSize().x, window.getSize().y);
    copy.update(window);
    window.display();
    return copy.copyToImage();
}

// Alternates frame by frame between the real frame and the bare loop, so that whatever
// else the machine does at a moment weighs on both alike.
Comparison compareFrameRates(Session& s, int rounds, double seconds) {
    const sf::Image real = pictureAfter(s.window, [&s] {
        while (s.window.pollEvent(s.game.controller.event)) {
        }
        s.game.frame(s.window, s.defaultView);
    });
    // What that frame shows, in its order: the game's own sprites and texts as the frame
    // left them, and copies of those it moves or recolours as it draws. Made once; drawn
    // without allocating.
    const ExpectedFrame expected(s.game, s.defaultView, s.defaultView);
    const auto bareDraw = [&s, &expected] {
        sf::Event event;
        while (s.window.pollEvent(event)) {
        }
        expected.draw(s.window);
    };
    const std::function<void()> gameFrame = [&s] { s.frame(); };
    const std::function<void()> bareFrame = [&s, &bareDraw] {
        bareDraw();
        s.window.display();
    };
    // The bare loop must show just what the real frame shows.
    const long differing = differingPixels(real, pictureAfter(s.window, bareDraw));
    if (differing != 0) {
        std::fprintf(stderr,
                     "tesmar_bench: the bare loop's picture differs from the real "
                     "frame's in %ld pixels\n",
                     differing);
        std::exit(1);
    }
    // Warm-up: glyphs, driver state and caches are made on first use.
    runFor(0.2, gameFrame);
    runFor(0.2, bareFrame);
    Comparison c;
    std::vector<double> gameRates, bareRates, roundRatios;
    for (int round = 0; round < rounds; ++round) {
        Tally game, bare;
        const Steady::time_point start = Steady::now();
        while (Seconds(Steady::now() - start).count() < seconds) {
            game.run(gameFrame);
            bare.run(bareFrame);
        }
        gameRates.push_back(game.framesPerSecond());
        bareRates.push_back(bare.framesPerSecond());
        roundRatios.push_back(gameRates.back() / bareRates.back());
        c.game.add(game);
        c.bare.add(bare);
    }
    c.gameRate = median(gameRates);
    c.bareRate = median(bareRates);
    c.ratio = median(roundRatios);
    c.lowRatio = *std::min_element(roundRatios.begin(), roundRatios.end());
    c.highRatio = *std::max_element(roundRatios.begin(), roundRatios.end());
    return c;
}

// ---------------------------------------------------------------------------------------
// Child processes: each figure of start-up and memory comes from a fresh process.

std::vector<std::filesystem::path> assetFiles(const char* extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("assets"))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Decodes every asset file the game reads at start-up, and nothing else.
int childDecode() {
    const Steady::time_point start = Steady::now();
    unsigned long long bytes = 0;
    for (const auto& path : assetFiles(".png")) {
        sf::Image image;
        image.loadFromFile(path.string());
        bytes += 4ull * image.getSize().x * image.getSize().y;
    }
    sf::Font font;
    for (const auto& path : assetFiles(".ttf"))
        font.loadFromFile(path.string());
    sf::SoundBuffer buffer;
    for (const auto& path : assetFiles(".wav"))
        buffer.loadFromFile(path.string());
    sf::Music music;
    for (const auto& path : assetFiles(".ogg"))
        music.openFromFile(path.string());
    const double seconds = Seconds(Steady::now() - start).count();
    std::printf("decode_s=%.6f image_bytes=%llu\n", seconds, bytes);
    return 0;
}

// main's start-up up to the first displayed frame, step by step as main takes them.
int childStart() {
    const Steady::time_point start = Steady::now();
    Steady::time_point last = start;
    const auto step = [&last](const char* name) {
        const Steady::time_point now = Steady::now();
        std::printf("%s=%.6f ", name, Seconds(now - last).count());
        last = now;
    };
    const DisplayConnection display;
    keys::readFrom(display.native);
    const bool audio = audioDeviceOpen();
    Game game; // its first texture starts OpenGL
    step("objects_s");
    game.start();
    step("loads_s");
    sf::RenderWindow window(sf::VideoMode(600, 337, 32), windowTitle, sf::Style::Default);
    const sf::View defaultView = window.getDefaultView();
    step("window_s");
    keys::setFocused(window.hasFocus());
    sf::Music music;
    if (audio)
        startMusic(music);
    step("music_s");
    drainWindowEvents(window, game.controller.event);
    game.frame(window, defaultView);
    window.display();
    step("frame_s");
    std::printf("start_s=%.6f\n", Seconds(Steady::now() - start).count());
    return 0;
}

unsigned long long textureBytes(const sf::Texture& texture) {
    return 4ull * texture.getSize().x * texture.getSize().y;
}

// Plays like the game: start, carry the tower, set down 30 machines, keep running.
int childGameMemory() {
    Session s;
    s.open();
    startPlaying(s);
    runFor(0.5, [&s] { s.frame(); });
    placeMachines(s, 30);
    runFor(1.0, [&s] { s.frame(); });

    const Game& g = s.game;
    const World& w = g.world;
    const Hud& h = g.hud;
    const Colony& c = g.colony;
    unsigned long long bytes = textureBytes(g.spaceTexture);
    for (const sf::Texture* t :
         {&w.skyTexture,         &w.hillsTexture,     &w.landscapeTexture,   &w.armOuterTexture,
          &w.armOuterExtTexture, &w.armInnerTexture,  &w.armInnerExtTexture, &w.cabinTexture,
          &w.bodyTexture,        &w.packageTexture,   &w.mothershipTexture,  &h.titleTexture,
          &h.introTexture,       &h.oxygenBarTexture, &h.moistureBarTexture, &h.radiationBarTexture,
          &h.energyBarTexture,   &h.selectorTexture,  &h.panelTexture,       &c.solarTexture,
          &c.incineratorTexture, &c.toxicTexture,     &c.oxygenTexture,      &c.planterTexture,
          &c.vaporTexture,       &c.towerTexture})
        bytes += textureBytes(*t);
    for (const sf::Texture& t : w.treadFrameTextures)
        bytes += textureBytes(t);
    for (const sf::Texture& t : w.iconTextures)
        bytes += textureBytes(t);
    std::printf("game_hwm_kib=%ld texture_bytes=%llu\n", peakResidentKiB(), bytes);
    return 0;
}

// The least that SFML needs to show the game's first picture: every asset file loaded as
// the game loads it (textures, font, sound, tune), a window, and the title screen's
// pictures (sky, hills, landscape, title) drawn once.
int childBareStart() {
    const Steady::time_point start = Steady::now();
    std::vector<std::filesystem::path> images = assetFiles(".png");
    std::vector<std::unique_ptr<sf::Texture>> textures;
    for (const auto& path : images) {
        textures.push_back(std::make_unique<sf::Texture>());
        textures.back()->loadFromFile(path.string());
    }
    sf::Font font;
    for (const auto& path : assetFiles(".ttf"))
        font.loadFromFile(path.string());
    sf::SoundBuffer buffer;
    for (const auto& path : assetFiles(".wav"))
        buffer.loadFromFile(path.string());
    sf::RenderWindow window(sf::VideoMode(600, 337, 32), windowTitle, sf::Style::Default);
    sf::Music music;
    for (const auto& path : assetFiles(".ogg"))
        music.openFromFile(path.string());
    music.play();
    // Like any SFML program's loop, the first frame begins with the window's events.
    sf::Event event;
    while (window.pollEvent(event)) {
    }
    window.clear(sf::Color(0, 0, 0, 255));
    for (const char* name :
         {"sky-prelim.png", "parallax-prelim.png", "landscape-prelim.png", "title-prelim.png"})
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i].filename() == name)
                window.draw(sf::Sprite(*textures[i]), sf::RenderStates::Default);
    window.display();
    std::printf("bare_start_s=%.6f\n", Seconds(Steady::now() - start).count());
    return 0;
}

// A bare SFML window of the game's size: the time to its first shown frame and its peak
// memory while it only clears; then its peak memory once it has drawn one small textured
// sprite, which is what makes the OpenGL driver build its texturing code.
int childBareWindow() {
    const Steady::time_point start = Steady::now();
    sf::RenderWindow window(sf::VideoMode(600, 337, 32), windowTitle, sf::Style::Default);
    window.clear(sf::Color(0, 0, 0, 255));
    window.display();
    const double seconds = Seconds(Steady::now() - start).count();
    const auto show = [&window](const sf::Drawable* drawable) {
        return [&window, drawable] {
            sf::Event event;
            while (window.pollEvent(event)) {
            }
            window.clear(sf::Color(0, 0, 0, 255));
            if (drawable)
                window.draw(*drawable, sf::RenderStates::Default);
            window.display();
        };
    };
    runFor(0.5, show(nullptr));
    const long clearedKiB = peakResidentKiB();

    sf::Image image;
    image.create(16, 16, sf::Color::White);
    sf::Texture texture;
    texture.loadFromImage(image);
    const sf::Sprite sprite(texture);
    runFor(0.5, show(&sprite));
    std::printf("bare_window_s=%.6f bare_hwm_kib=%ld bare_sprite_hwm_kib=%ld\n", seconds,
                clearedKiB, peakResidentKiB());
    return 0;
}

// What one reading of the real keyboard costs: sf::Keyboard::isKeyPressed asks the X server
// for the whole keyboard, as the game's key seam does once per frame.
int childKeyRead() {
    sf::RenderWindow window(sf::VideoMode(600, 337, 32), windowTitle, sf::Style::Default);
    window.clear(sf::Color(0, 0, 0, 255));
    window.display();
    const int reads = 2000;
    int held = 0;
    const Steady::time_point start = Steady::now();
    for (int i = 0; i < reads; ++i)
        held += sf::Keyboard::isKeyPressed(sf::Keyboard::Space);
    const double seconds = Seconds(Steady::now() - start).count();
    std::printf("key_read_s=%.9f held=%d\n", seconds / reads, held);
    return 0;
}

// Runs this program in one child mode and returns what it printed.
std::string runChild(const char* mode) {
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' " + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        std::perror("popen");
        std::exit(1);
    }
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe))
        output += chunk;
    if (pclose(pipe) != 0) {
        std::fprintf(stderr, "tesmar_bench %s failed\n", mode);
        std::exit(1);
    }
    return output;
}

// The number after "key=" in a child's output.
double field(const std::string& output, const char* key) {
    const std::string needle = std::string(key) + "=";
    const std::size_t at = output.find(needle);
    if (at == std::string::npos) {
        std::fprintf(stderr, "tesmar_bench: no %s in %s\n", key, output.c_str());
        std::exit(1);
    }
    return std::strtod(output.c_str() + at + needle.size(), nullptr);
}

void printFrameRate(const char* scene, const Comparison& c) {
    std::printf("  %-34s %9.0f fps %9.0f fps %7.3f   goal >= 0.95   rounds %.3f to %.3f\n", scene,
                c.gameRate, c.bareRate, c.ratio, c.lowRatio, c.highRatio);
}

void printAllocations(const char* scene, const Comparison& c) {
    std::printf("  %-34s %9.2f %9.2f %9.2f %9.2f\n", scene, c.game.newPerFrame(),
                c.bare.newPerFrame(), c.game.mallocPerFrame(), c.bare.mallocPerFrame());
}

int benchmark(int rounds, double seconds, int starts) {
    // Xvfb resets when its last client leaves, and a child that connects meanwhile finds no
    // display: this connection stays open until the end.
    Display* const keepServer = XOpenDisplay(nullptr);
    if (!keepServer) {
        std::fprintf(stderr, "tesmar_bench: no display; run it with bash bench/run.sh\n");
        return 1;
    }
    // Start-up and memory first, while nothing else of this process competes with the
    // children. Start-up runs alternate, so the file cache and the machine's load are alike.
    std::vector<double> decode, startUp, bareWindow, bareStart;
    const char* const steps[] = {"objects_s", "loads_s", "window_s", "music_s", "frame_s"};
    std::vector<double> stepTimes[5];
    std::string decodeOutput, bareOutput;
    for (int i = 0; i < starts; ++i) {
        decodeOutput = runChild("--decode");
        decode.push_back(field(decodeOutput, "decode_s"));
        const std::string started = runChild("--start");
        startUp.push_back(field(started, "start_s"));
        for (int k = 0; k < 5; ++k)
            stepTimes[k].push_back(field(started, steps[k]));
        bareStart.push_back(field(runChild("--bare-start"), "bare_start_s"));
        bareOutput = runChild("--bare-window");
        bareWindow.push_back(field(bareOutput, "bare_window_s"));
    }
    const std::string gameMemory = runChild("--game-memory");
    const double gameKiB = field(gameMemory, "game_hwm_kib");
    const double textureKiB = field(gameMemory, "texture_bytes") / 1024;
    const double imageKiB = field(decodeOutput, "image_bytes") / 1024;
    const double bareKiB = field(bareOutput, "bare_hwm_kib");
    const double bareSpriteKiB = field(bareOutput, "bare_sprite_hwm_kib");
    const double keyRead = field(runChild("--key-read"), "key_read_s");

    Session s;
    s.open();
    startPlaying(s);
    const Comparison atStart = compareFrameRates(s, rounds, seconds);
    placeMachines(s, 30);
    const Comparison withMachines = compareFrameRates(s, rounds, seconds);

    std::printf(
        "\nFrame rate at the median frame time, median of %d rounds of %.1f s in which the\n"
        "two loops alternate frame by frame\n",
        rounds, seconds);
    std::printf("  %-34s %13s %13s %7s\n", "", "real frame", "bare loop", "ratio");
    printFrameRate("planet view at the start", atStart);
    printFrameRate("planet view, 30 machines standing", withMachines);
    std::printf("  one reading of the keyboard (an X round trip): %.0f us; a frame reads it once\n",
                1e6 * keyRead);

    const double game = median(startUp), alone = median(decode);
    const double window = median(bareWindow), bare = median(bareStart);
    std::printf("\nStart-up to the first shown frame (median of %d fresh processes)\n", starts);
    std::printf("  %-40s %10.1f ms\n", "game", 1000 * game);
    const char* const stepNames[] = {"objects (OpenGL starts)", "loading the assets", "the window",
                                     "the tune", "the first frame"};
    for (int k = 0; k < 5; ++k)
        std::printf("    %-38s %10.1f ms\n", stepNames[k], 1000 * median(stepTimes[k]));
    std::printf("  %-40s %10.1f ms   ratio %.3f\n", "decoding the asset files alone", 1000 * alone,
                game / alone);
    std::printf("  %-40s %10.1f ms\n", "bare window, cleared and shown", 1000 * window);
    // Each start of the game is paired with the bare program's start just after it, so
    // that a moment when the machine is busy weighs on both; the ratio is their median.
    std::vector<double> pairRatios;
    for (std::size_t i = 0; i < startUp.size(); ++i)
        pairRatios.push_back(startUp[i] / bareStart[i]);
    std::printf("  %-40s %10.1f ms   ratio %.3f   goal <= 1.1 (median of the pairs' ratios; "
                "of the medians %.3f)\n",
                "bare SFML: same loads, title drawn", 1000 * bare, median(pairRatios), game / bare);

    std::printf("\nHeap allocations per frame, steady state (main thread)\n");
    std::printf("  %-34s %9s %9s %9s %9s\n", "", "new game", "new bare", "malloc g", "malloc b");
    printAllocations("planet view at the start", atStart);
    printAllocations("planet view, 30 machines standing", withMachines);

    std::printf("\nPeak resident memory (VmHWM)\n");
    std::printf("  %-34s %10.1f MiB\n", "game, 30 machines placed", gameKiB / 1024);
    std::printf("  %-34s %10.1f MiB   (image files %.1f MiB)\n", "decoded textures",
                textureKiB / 1024, imageKiB / 1024);
    std::printf("  %-34s %10.1f MiB   ratio %.3f   goal <= 1.2\n", "bare window + textures",
                (bareKiB + textureKiB) / 1024, gameKiB / (bareKiB + textureKiB));
    std::printf("  %-34s %10.1f MiB   ratio %.3f\n", "bare window drawing + textures",
                (bareSpriteKiB + textureKiB) / 1024, gameKiB / (bareSpriteKiB + textureKiB));
    XCloseDisplay(keepServer);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    countsAllocations = false;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--decode")
        return childDecode();
    if (mode == "--start")
        return childStart();
    if (mode == "--game-memory")
        return childGameMemory();
    if (mode == "--bare-window")
        return childBareWindow();
    if (mode == "--bare-start")
        return childBareStart();
    if (mode == "--key-read")
        return childKeyRead();
    // Optional: rounds, seconds per round, start-up runs.
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 1.0;
    const int starts = argc > 3 ? std::atoi(argv[3]) : 25;
    if (rounds < 1 || seconds <= 0 || starts < 1) {
        std::fprintf(stderr, "usage: tesmar_bench [rounds [seconds-per-round [start-up-runs]]]\n");
        return 2;
    }
    return benchmark(rounds, seconds, starts);
}
