#include "ui/Hud.h"

#include "app/AssetGuard.h"
#include "sim/Colony.h"
#include "ui/Delivery.h"
#include "ui/Menu.h"
#include "ui/StatBars.h"
#include "world/Driving.h"
#include "world/RobotAssembly.h"
#include "world/RobotRig.h"
#include "world/World.h"

namespace {

constexpr unsigned textSize = 16;       // px, both texts
constexpr float statTickPeriod = 1.f;   // s between stat ticks
constexpr float recoveryPeriod = 0.25f; // s between recovery steps
// Passed to moveRobot, signed by the facing. The speed is also the horizontal scale of the
// robot's parts, so a drive left mirrors them: it is their scale.
constexpr float driveSpeed = robotScale;

// Start values of the planet stats.
constexpr float startOxygen = 0.015f;
constexpr float startRadiation = 0.82f;

} // namespace

void Hud::load() {
    assets::loadSoundBuffer(pickupBuffer, "assets/sound/Powerup7.wav");
    pickupSound.setBuffer(pickupBuffer);

    assets::loadTexture(titleTexture, "assets/images/title-prelim.png");
    assets::loadTexture(introTexture, "assets/images/intro-prelim.png");
    titleSprite.setTexture(titleTexture, false);
    introSprite.setTexture(introTexture, false);

    state = Title;
    oxygen = startOxygen;
    moisture = 0.f;
    radiation = startRadiation;
    energy = 0.f;
    chosenType = NoMachine;

    assets::loadFont(font, "assets/font/Minecraft.ttf", textSize);
    statLabels.setFont(font);
    statLabels.setCharacterSize(textSize);
    statLabels.setString("Oxygen\nMoisture\nRadiation\nEnergy");
    statLabels.setPosition(8.f, 15.f);
    messageText.setFont(font);
    messageText.setCharacterSize(textSize);
    messageText.setString("Air Drop: ");
    messageText.setPosition(245.f, 15.f);

    for (const StatBar& bar : statBars)
        makeBar(*this, bar);

    for (int slot = 0; slot < orderableKinds; ++slot)
        selectorPositions[slot] = menuIconPositions[slot] - selectorInset;
    assets::loadTexture(selectorTexture, "assets/images/Selector-icon.png");
    selectorSprite.setTexture(selectorTexture, false);
    selectorSprite.setPosition(selectorPositions[0]);
    panelImage.create(400, 250, sf::Color::White);
    panelTexture.loadFromImage(panelImage);
    panelSprite.setTexture(panelTexture, false);
    panelSprite.setPosition(100.f, 70.f);
    iconScale = {0.4287f, 0.4297f};

    cabinTilted = false;
    facingRight = true;
    treadFrame = 0;

    for (int kind = 0; kind < orderableKinds; ++kind)
        airDropLabels[kind] = "Air Drop: " + machineNames[kind];
    dropPrompt = "Press \"Space\" to drop Package";
    callPrompt = "Press \"X\" to Call the Mothership";
    winMessage = "Mission Successful: You Kept it Alive!";

    recoveryClock.restart();
}

int Hud::update(World& world, RobotRig& rig) {
    const int entry = state;

    // Unlock machines whose thresholds the stats have passed
    ::unlockMachines(locked, planetStats());
    // Turn the sky and land a little further, every 0.25 s
    recoverPlanet(world);
    // Once both have turned, the game is won for good
    if (::isPlanetRecovered(world.skyTint, world.landTint))
        return MissionComplete;
    // Actions of the state this frame began in; RetractArms goes on as Idle
    int result = enterState(entry, rig);
    // Robot parts by arm pose and facing
    assembleRobot(world, rig, facingRight);
    // Menu icons at their grid places
    layoutMenuIcons(*this, world);
    // Pick-up of a package within reach, or the menu's selection
    if (entry == PackageLanded && packageInReach(world, rig)) {
        pickUpPackage(*this, rig);
        return Carrying;
    }
    if (entry == OpenMenu || entry == MenuNext || entry == MenuPrevious || entry == Menu) {
        selection = moveSelection(entry, selection, locked);
        result = Menu;
        chosenType = selection;
    }
    // Cabin tilt on its timer
    tiltCabin(world, cabinTilted);
    // Actions that end the update, and driving
    switch (state) {
    case DropPackage:
        rig.carrying = false;
        return PlaceMachine;
    case ConfirmMenu:
        return AirDropDescent;
    case DriveRight:
    case DriveLeft:
        facingRight = state == DriveRight;
        driveRobot(world, rig);
        world.treadSprite.setTexture(world.treadFrameTextures[treadFrame], false);
        break;
    default:
        break;
    }
    // Tread frame counter
    advanceTreadFrame(treadClock, treadFrame);
    // Stat bars
    updateBars();
    return result;
}

int Hud::enterState(int entry, RobotRig& rig) {
    switch (entry) {
    case ArmsExtended:
        rig.armsExtended = true;
        return entry;
    case Carrying:
        showCarryingPrompt(*this, rig);
        return entry;
    case RetractArms:
        rig.armsExtended = false;
        state = Idle; // the actions that end the update read it
        return Idle;
    default:
        return entry;
    }
}

void Hud::recoverPlanet(World& world) {
    if (recoveryClock.getElapsedTime().asSeconds() <= recoveryPeriod)
        return;
    const RecoveryStep step = recoverTints(world.skyTint, world.landTint, planetStats());
    if (step.sky)
        world.skySprite.setColor(world.skyTint);
    if (step.land) {
        world.landscapeSprite.setColor(world.landTint);
        world.hillsSprite.setColor(world.landTint);
    }
    recoveryClock.restart();
}

void Hud::updateBars() {
    for (const StatBar& bar : statBars)
        showStat(*this, bar);
}

void Hud::tickStats(Colony& colony) {
    if (colony.tickClock.getElapsedTime().asSeconds() <= statTickPeriod)
        return;
    colony.tickClock.restart();
    PlanetStats stats = planetStats();
    applyMachineRates(stats, colony.machines);
    setPlanetStats(stats);
}

void Hud::driveRobot(World& world, RobotRig& rig) {
    moveRobot(facingRight ? driveSpeed : -driveSpeed, world, rig);
}

void Hud::setPlanetStats(const PlanetStats& stats) {
    oxygen = stats.oxygen;
    moisture = stats.moisture;
    radiation = stats.radiation;
    energy = stats.energy;
}
