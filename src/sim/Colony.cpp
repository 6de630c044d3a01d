#include "sim/Colony.h"

#include <algorithm>

#include <SFML/Graphics/RenderTarget.hpp>

#include "app/AssetGuard.h"
#include "world/World.h"

namespace {

// Each kind's image, indexed by MachineType: the texture that holds it and its file.
struct KindImage {
    sf::Texture Colony::*texture;
    const char* path;
};
const KindImage kindImages[] = {
    {&Colony::oxygenTexture, "assets/images/mach-oxygen.png"},           // Oxygenator
    {&Colony::solarTexture, "assets/images/mach-solar.png"},             // SolarPanel
    {&Colony::vaporTexture, "assets/images/mach-vapor.png"},             // Vaporizer
    {&Colony::incineratorTexture, "assets/images/mach-incinerator.png"}, // TrashCompactor
    {&Colony::toxicTexture, "assets/images/mach-toxic.png"},             // ToxicWasteDisposal
    {&Colony::planterTexture, "assets/images/mach-planter.png"},         // Planter
    {&Colony::towerTexture, "assets/images/tower-5g.png"},               // Tower
};
constexpr int kinds = sizeof kindImages / sizeof *kindImages;

// The order load reads them in: the tower first.
constexpr int loadOrder[kinds] = {
    Tower, Oxygenator, Planter, SolarPanel, ToxicWasteDisposal, TrashCompactor, Vaporizer};

} // namespace

void Colony::load() {
    machines.clear();
    for (const int kind : loadOrder)
        assets::loadTexture(this->*kindImages[kind].texture, kindImages[kind].path);
}

void Colony::place(Machine& machine) {
    // Unknown kinds show the Planter.
    const KindImage& image =
        kindImages[machine.kind >= 0 && machine.kind < kinds ? machine.kind : Planter];
    sf::Texture& texture = this->*image.texture;
    if (machine.kind == Oxygenator)
        assets::loadTexture(texture, image.path); // read again at every Oxygenator placement
    // The placement record is reused, so its sprite still frames the previous machine's
    // image: give every machine the rectangle of its own whole image.
    machine.sprite.setTexture(texture, false);
    const sf::Vector2u size = texture.getSize();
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
