#include "ui/Menu.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include "app/GameState.h"
#include "ui/Hud.h"
#include "world/World.h"

namespace {

constexpr int slots = 6;

// Icon index in the World of the machine shown in each menu slot.
constexpr int iconOfSlot[slots] = {3, 0, 5, 1, 2, 4};

// Grid position of each slot's icon, px.
const sf::Vector2f iconPositions[slots] = {{125.f, 80.f},  {245.f, 80.f},  {365.f, 80.f},
                                           {125.f, 200.f}, {245.f, 200.f}, {365.f, 200.f}};

// A locked icon is darkened and mostly transparent on the white panel.
const sf::Color lockedTint(128, 128, 128, 86);

} // namespace

int moveSelection(int state, int selection, const bool (&locked)[6]) {
    switch (state) {
    case OpenMenu:
        return 0;
    case MenuNext: {
        // A locked slot keeps the selector where it came from.
        const int next = (selection + 1) % slots;
        return locked[next] ? next - 1 : next;
    }
    case MenuPrevious: {
        // A locked slot sends the selector back to the first slot.
        const int previous = selection - 1 < 0 ? slots - 1 : selection - 1;
        return locked[previous] ? 0 : previous;
    }
    default:
        return selection;
    }
}

void layoutMenuIcons(const Hud& hud, World& world) {
    for (int slot = 0; slot < slots; ++slot) {
        sf::Sprite& icon = world.iconSprites[iconOfSlot[slot]];
        icon.setScale(hud.iconScale);
        icon.setPosition(iconPositions[slot]);
    }
}

void drawMenuPass(sf::RenderTarget& target, Hud& hud, World& world) {
    target.draw(hud.panelSprite, sf::RenderStates::Default);
    for (int slot = 0; slot < slots; ++slot) {
        sf::Sprite& icon = world.iconSprites[iconOfSlot[slot]];
        icon.setColor(hud.locked[slot] ? lockedTint : sf::Color::White);
        target.draw(icon, sf::RenderStates::Default);
    }
    hud.selectorSprite.setPosition(hud.selectorPositions[hud.selection]);
    target.draw(hud.selectorSprite, sf::RenderStates::Default);
}
