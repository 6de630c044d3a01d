#pragma once

namespace sf {
class RenderTarget;
}
struct Hud;
struct World;

// The slot the selector rests on after a menu state, given the lock flags. Other states
// leave the selection as it is.
int moveSelection(int state, int selection, const bool (&locked)[6]);

// Gives every icon sprite the icon scale and its slot's grid position.
void layoutMenuIcons(const Hud& hud, World& world);

// Draws the panel, the six icons (dimmed while locked) and the selector.
void drawMenuPass(sf::RenderTarget& target, Hud& hud, World& world);
