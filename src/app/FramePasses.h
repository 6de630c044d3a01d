#pragma once

// Which draw passes a frame runs, chosen by the state after the update. Every frame but
// the descent's draws the layers first.
struct FramePasses {
    enum Picture {
        NoPicture,    // nothing over the layers
        TitlePicture, // the title screen
        IntroPicture, // the intro screen
    };
    Picture picture = NoPicture; // a full-window picture over the layers
    bool world = false;          // machines, package, robot, texts and bars
    bool menu = false;           // the air-drop menu
    bool descent = false;        // the zoomed-out descent cut-scene
};

FramePasses selectPasses(int state);
