#include "app/BackgroundMusic.h"

#include <SFML/Audio/Music.hpp>

#include "app/AssetGuard.h"

namespace {

constexpr float musicVolume = 9.f; // of 100

} // namespace

void startMusic(sf::Music& music) {
    // A tune that did not open has nothing to play; SFML would only report it again.
    if (!assets::openMusic(music, "assets/sound/bksong.ogg"))
        return;
    music.setVolume(musicVolume);
    music.setLoop(true);
    music.play();
}
