#pragma once

#include <SFML/System/Vector2.hpp>

#include "sim/MachineType.h"

namespace sf {
class RenderTarget;
}
struct Hud;
struct World;

// The menu's grid: where the icon of each slot (MachineType) stands on the panel, px.
extern const sf::Vector2f menuIconPositions[orderableKinds];

// The selector frame stands this far left of and above its slot's icon, px.
const sf::Vector2f selectorInset(2.5f, 2.5f);

// The slot the selector rests on after a menu state, given the lock flags. Other states
// leave the selection as it is.
int moveSelection(int state, int selection, const bool (&locked)[orderableKinds]);

// Gives every icon sprite the icon scale and its slot's grid position.
void layoutMenuIcons(const Hud& hud, World& world);

// Draws the panel, the six icons (dimmed while locked) and the selector.
void drawMenuPass(sf::RenderTarget& target, Hud& hud, World& world);
