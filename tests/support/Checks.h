#pragma once

// Checks shared by the unit tests (GoogleTest).

#include <string>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

// "(r, g, b, a)": colours compared through this read as numbers in failure messages.
inline std::string describe(sf::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// Both coordinates within 4 float steps of the expected ones.
inline void expectVector(sf::Vector2f seen, sf::Vector2f expected, const std::string& what) {
    EXPECT_FLOAT_EQ(seen.x, expected.x) << what;
    EXPECT_FLOAT_EQ(seen.y, expected.y) << what;
}

// Both coordinates within the tolerance of the expected ones.
inline void expectNear(sf::Vector2f seen, sf::Vector2f expected, float tolerance,
                       const std::string& what) {
    EXPECT_NEAR(seen.x, expected.x, tolerance) << what;
    EXPECT_NEAR(seen.y, expected.y, tolerance) << what;
}
