#pragma once

#include <streambuf>

#include <SFML/System/Err.hpp>

// While it lives, whatever SFML writes to its error stream is dropped: for the few
// calls whose failure the game reports in its own words.
class QuietErrors {
public:
    QuietErrors() : saved(sf::err().rdbuf(nullptr)) {}
    ~QuietErrors() { sf::err().rdbuf(saved); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    std::streambuf* saved; // the stream's buffer before
};
