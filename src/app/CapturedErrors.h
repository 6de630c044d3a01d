#pragma once

#include <sstream>
#include <streambuf>
#include <string>

#include <SFML/System/Err.hpp>

// While it lives, what SFML writes to its error stream is kept here instead of shown:
// for the few calls whose failure the game reports in its own words, with SFML's reason
// in them where it gave one.
class CapturedErrors {
public:
    CapturedErrors() : saved(sf::err().rdbuf(text.rdbuf())) {}
    ~CapturedErrors() { sf::err().rdbuf(saved); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    // The first line SFML wrote, or the given words when it wrote none.
    std::string firstLine(const std::string& otherwise) const {
        const std::string all = text.str();
        const std::string line = all.substr(0, all.find('\n'));
        return line.empty() ? otherwise : line;
    }

private:
    std::ostringstream text; // declared first: it outlives the redirection
    std::streambuf* saved;   // the error stream's own buffer, given back at the end
};
