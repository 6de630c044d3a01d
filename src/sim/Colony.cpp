#include "sim/Colony.h"

#include <algorithm>

#include <SFML/Graphics/RenderTarget.hpp>

#include "app/AssetGuard.h"
#include "world/World.h"

namespace {

const char* const oxygenImage = "assets/images/mach-oxygen.png";

} // namespace

void Colony::load() {
    machines.clear();
    assets::loadTexture(towerTexture, "assets/images/tower-5g.png");
    assets::loadTexture(oxygenTexture, oxygenImage);
    assets::loadTexture(planterTexture, "assets/images/mach-planter.png");
    assets::loadTexture(solarTexture, "assets/images/mach-solar.png");
    assets::loadTexture(toxicTexture, "assets/images/mach-toxic.png");
    assets::loadTexture(incineratorTexture, "assets/images/mach-incinerator.png");
    assets::loadTexture(vaporTexture, "assets/images/mach-vapor.png");
}

void Colony::place(Machine& machine) {
    const sf::Texture* texture = &planterTexture;
    switch (machine.kind) {
    case Oxygenator:
        assets::loadTexture(oxygenTexture, oxygenImage);
        texture = &oxygenTexture;
        break;
    case SolarPanel:
        texture = &solarTexture;
        break;
    case Vaporizer:
        texture = &vaporTexture;
        break;
    case TrashCompactor:
        texture = &incineratorTexture;
        break;
    case ToxicWasteDisposal:
        texture = &toxicTexture;
        break;
    case Planter:
        texture = &planterTexture;
        break;
    case Tower:
        texture = &towerTexture;
        break;
    default: // unknown kinds show the Planter
        break;
    }
    // The placement record is reused, so its sprite still frames the previous machine's
    // image: give every machine the rectangle of its own whole image.
    machine.sprite.setTexture(*texture, false);
    const sf::Vector2u size = texture->getSize();
    machine.sprite.setTextureRect(
        sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
    machine.sprite.setColor(sf::Color::White);
    machine.sprite.setPosition(machine.position);
    machine.placed = true;
    machines.push_back(machine);
}

void Colony::draw(sf::RenderTarget& target, const World& world) {
    for (Machine& machine : machines) {
        if (!machine.placed)
            continue;
        machine.sprite.setPosition(machine.position + world.landscapeSprite.getPosition());
        target.draw(machine.sprite, sf::RenderStates::Default);
    }
}

bool Colony::hasTower() const {
    return std::any_of(machines.begin(), machines.end(),
                       [](const Machine& machine) { return machine.kind == Tower; });
}
