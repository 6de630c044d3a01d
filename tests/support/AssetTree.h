#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Config.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

// A scratch working directory with an assets/ folder of known images, so that tests can
// check what is drawn whatever the game's real art looks like. The process works in the
// scratch directory while the object lives; construct it before the TestGame, since the
// game reads its files at start-up. Paths not written stay missing, which the game
// survives with empty textures.
class AssetTree {
public:
    AssetTree() : previous(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tesmar-assets-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "assets/images");
        std::filesystem::create_directories(root / "assets/sound");
        std::filesystem::create_directories(root / "assets/font");
        std::filesystem::current_path(root);
    }

    ~AssetTree() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    AssetTree(const AssetTree&) = delete;
    AssetTree& operator=(const AssetTree&) = delete;

    // A solid image of the given size under assets/images.
    void image(const std::string& name, unsigned width, unsigned height, sf::Color colour) {
        sf::Image picture;
        picture.create(width, height, colour);
        picture.saveToFile("assets/images/" + name);
    }

    void removeImage(const std::string& name) {
        std::filesystem::remove(root / "assets/images" / name);
    }

    // A short tone under assets/sound.
    void tone(const std::string& name) {
        const unsigned rate = 22050;
        std::vector<sf::Int16> samples(rate / 4);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<sf::Int16>(8000 * std::sin(0.1 * static_cast<double>(i)));
        sf::SoundBuffer buffer;
        buffer.loadFromSamples(samples.data(), samples.size(), 1, rate);
        buffer.saveToFile("assets/sound/" + name);
    }

private:
    std::filesystem::path previous; // working directory to return to
    std::filesystem::path root;     // the scratch directory
};
