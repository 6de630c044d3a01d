/*
 * Sets game fields by hand that a pick-up, a scroll, an unlock or a recovery would leave, so tests
 * can reach those states without playing to them.
 */
#include "support/Fixtures.h"

#include "world/World.h"

void setDownByHand(TestGame& t, int kind) {
    t.game->rig.carrying = true;
    t.game->rig.carriedType = kind;
    t.game->hud.state = Carrying;
    t.player.setDown();
}

void scrollTo(World& world, float landscapeX) {
    world.landscapeSprite.setPosition(landscapeX, 0.f);
}

void unlockEveryMachine(Hud& hud) {
    for (bool& locked : hud.locked)
        locked = false;
}

void recoverThePlanet(World& world) {
    world.skyTint.r = 2;
    world.landTint.r = 2;
}

// At landscape x -3050 with a packageOffset.x of 100: -3050 + 2550 + 100 = -400.
float packageScreenX(const Game& game) {
    return game.world.landscapeSprite.getPosition().x - landscapeStartX + game.rig.packageOffset.x;
}
