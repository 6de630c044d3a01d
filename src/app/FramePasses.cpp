/*
 * Maps a game state to the draw passes of its frame: the descent alone, or the layers plus at most
 * one of a picture, the world or the menu.
 */
#include "app/FramePasses.h"

#include "app/GameState.h"

FramePasses selectPasses(int state) {
    FramePasses passes;
    // Tested before the switch and returned at once, so the descent keeps every other pass off,
    // the layers included.
    if (state == AirDropDescent) {
        passes.descent = true;
        return passes;
    }
    switch (state) {
    case Title:
        passes.picture = FramePasses::TitlePicture;
        break;
    case Intro:
        passes.picture = FramePasses::IntroPicture;
        break;
    case PlaceMachine:
    case PackageLanded:
    case ArmsExtended:
    case Carrying:
    case DropPackage:
    case Idle:
    case DriveRight:
    case DriveLeft:
    case MissionComplete:
        passes.world = true;
        break;
    case OpenMenu:
    case Menu:
    case MenuNext:
    case MenuPrevious:
        passes.menu = true;
        break;
    default: // 4, ConfirmMenu and RetractArms show the layers alone
        break;
    }
    return passes;
}
