#include "ui/Menu.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include "app/GameState.h"
#include "ui/Hud.h"
#include "world/World.h"

namespace {

// A locked icon is darkened and mostly transparent on the white panel.
const sf::Color lockedTint(128, 128, 128, 86);

} // namespace

const sf::Vector2f menuIconPositions[orderableKinds] = {
    {125.f, 80.f}, {245.f, 80.f}, {365.f, 80.f}, {125.f, 200.f}, {245.f, 200.f}, {365.f, 200.f}};

int moveSelection(int state, int selection, const bool (&locked)[orderableKinds]) {
    switch (state) {
    case OpenMenu:
        return 0;
    case MenuNext: {
        // A locked slot keeps the selector where it came from.
        const int next = (selection + 1) % orderableKinds;
        return locked[next] ? next - 1 : next;
    }
    case MenuPrevious: {
        // A locked slot sends the selector back to the first slot.
        const int previous = selection - 1 < 0 ? orderableKinds - 1 : selection - 1;
        return locked[previous] ? 0 : previous;
    }
    default:
        return selection;
    }
}

void layoutMenuIcons(const Hud& hud, World& world) {
    for (int slot = 0; slot < orderableKinds; ++slot) {
        sf::Sprite& icon = world.iconSprites[iconOf(slot)];
        icon.setScale(hud.iconScale);
        icon.setPosition(menuIconPositions[slot]);
    }
}

void drawMenuPass(sf::RenderTarget& target, Hud& hud, World& world) {
    target.draw(hud.panelSprite, sf::RenderStates::Default);
    for (int slot = 0; slot < orderableKinds; ++slot) {
        sf::Sprite& icon = world.iconSprites[iconOf(slot)];
        icon.setColor(hud.locked[slot] ? lockedTint : sf::Color::White);
        target.draw(icon, sf::RenderStates::Default);
    }
    hud.selectorSprite.setPosition(hud.selectorPositions[hud.selection]);
    target.draw(hud.selectorSprite, sf::RenderStates::Default);
}
