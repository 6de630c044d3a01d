// The four stat bars: colour by value band, width by value, set by the real update.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/GameState.h"
#include "support/Checks.h"
#include "support/Fixtures.h"
#include "ui/StatBars.h"

namespace {

struct Bar {
    const char* name;
    float Hud::*stat;
    sf::Sprite Hud::*sprite;
    float y;
    sf::Color low, mid, high; // below 0.5, from 0.5 to below 0.8, from 0.8
};

// Radiation runs the other way: a low value is good and shows green.
const Bar bars[] = {
    {"oxygen", &Hud::oxygen, &Hud::oxygenBarSprite, 4, sf::Color::Red, sf::Color::Yellow,
     sf::Color::Green},
    {"moisture", &Hud::moisture, &Hud::moistureBarSprite, 26, sf::Color::Red, sf::Color::Yellow,
     sf::Color::Green},
    {"radiation", &Hud::radiation, &Hud::radiationBarSprite, 48, sf::Color::Green,
     sf::Color::Yellow, sf::Color::Red},
    {"energy", &Hud::energy, &Hud::energyBarSprite, 70, sf::Color::White, sf::Color::Cyan,
     sf::Color::Blue},
};

enum Band { Low, Mid, High };

sf::Color colourOf(const Bar& bar, Band band) {
    return band == Low ? bar.low : band == Mid ? bar.mid : bar.high;
}

void expectBar(const Hud& hud, const Bar& bar, float value, Band band) {
    SCOPED_TRACE(bar.name);
    const sf::Sprite& sprite = hud.*bar.sprite;
    EXPECT_EQ(describe(sprite.getColor()), describe(colourOf(bar, band)));
    EXPECT_EQ(sprite.getScale(), sf::Vector2f(value, 1.f));
    EXPECT_EQ(sprite.getPosition(), sf::Vector2f(100.f, bar.y));
    const sf::FloatRect drawn = sprite.getGlobalBounds();
    // Through the sprite's transform: a few float steps from the product.
    EXPECT_NEAR(drawn.width, 90.f * value, 1e-4f);
    EXPECT_NEAR(drawn.height, 20.f, 1e-4f);
}

void setAllStats(Hud& hud, float value) {
    for (const Bar& bar : bars)
        hud.*bar.stat = value;
}

} // namespace

TEST(StatBars, ColourAndWidthFollowTheValue) {
    struct Case {
        const char* name;
        float value;
        Band band;
    };
    // Both thresholds are single-precision values and belong to the upper band.
    const Case cases[] = {
        {"0", 0.f, Low},
        {"just below 0.5", std::nextafter(0.5f, 0.f), Low},
        {"0.5", 0.5f, Mid},
        {"just above 0.5", std::nextafter(0.5f, 1.f), Mid},
        {"just below 0.8", std::nextafter(0.8f, 0.f), Mid},
        {"0.8", 0.8f, High},
        {"just above 0.8", std::nextafter(0.8f, 1.f), High},
        {"1", 1.f, High},
    };
    // The interface's bars alone, built as the game builds them; the frame refreshes them
    // from the stats (below, and from the start).
    Hud hud;
    for (const StatBar& bar : statBars)
        makeBar(hud, bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAllStats(hud, c.value);
        for (const StatBar& bar : statBars)
            showStat(hud, bar);
        for (const Bar& bar : bars)
            expectBar(hud, bar, c.value, c.band);
    }
}

TEST(StatBars, FullBarsAreDrawnNinetyPixelsWide) {
    TestGame t;
    t.player.startPlaying();
    setAllStats(t.game->hud, 1.f);
    t.player.frame();
    const sf::Image shot = t.screenshot();
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.name);
        const unsigned y = static_cast<unsigned>(bar.y) + 10;
        for (unsigned x : {100u, 145u, 189u})
            EXPECT_EQ(describe(shot.getPixel(x, y)), describe(bar.high)) << "x " << x;
    }
}

TEST(StatBars, StartingStatsShowAShortOxygenBarAndAHighRadiationBar) {
    TestGame t;
    t.player.startPlaying();
    const Hud& hud = t.game->hud;
    expectBar(hud, bars[0], 0.015f, Low); // 1.35 px
    expectBar(hud, bars[1], 0.f, Low);
    expectBar(hud, bars[2], 0.82f, High); // 73.8 px, red
    expectBar(hud, bars[3], 0.f, Low);    // white, but no width
}

TEST(StatBars, FramesThatEndTheUpdateEarlyKeepThePreviousBars) {
    using Step = std::function<void(TestGame&)>;
    const Step toMenu = [](TestGame& t) {
        t.player.standByTheTower();
        t.player.press(sf::Keyboard::X);
    };
    const Step toLanding = [](TestGame& t) {
        t.player.standByTheTower();
        replayFreshRun(); // lands out of reach
        t.player.order(Oxygenator);
        t.player.waitForLanding();
        t.player.frame();
    };
    struct Case {
        const char* name;
        Step before;
        Step trigger;
        int stateAfter;
        bool updatesNextFrame;
    };
    const Case cases[] = {
        {"setting the tower down", [](TestGame& t) { t.player.startPlaying(); },
         [](TestGame& t) { t.player.press(sf::Keyboard::Space); }, Idle, true},
        {"ordering", toMenu, [](TestGame& t) { t.player.press(sf::Keyboard::Enter); },
         AirDropDescent, true},
        {"picking the package up", toLanding,
         [](TestGame& t) {
             t.game->rig.packageOffset.x = 0.f; // drawn at x 0: within reach
             t.player.frame();
         },
         Carrying, true},
        {"winning",
         [](TestGame& t) {
             t.player.startPlaying();
             recoverThePlanet(t.game->world);
         },
         [](TestGame& t) { t.player.frame(); }, MissionComplete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t;
        c.before(t);
        setAllStats(t.game->hud, 0.9f);
        c.trigger(t);
        // The trigger frame ran no bar step: still the starting bars.
        EXPECT_EQ(t.game->hud.state, c.stateAfter);
        expectBar(t.game->hud, bars[0], 0.015f, Low);
        expectBar(t.game->hud, bars[2], 0.82f, High);
        t.player.frame();
        if (c.updatesNextFrame) {
            for (const Bar& bar : bars)
                expectBar(t.game->hud, bar, 0.9f, High);
        } else {
            expectBar(t.game->hud, bars[0], 0.015f, Low);
        }
    }
}
