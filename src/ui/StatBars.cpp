#include "ui/StatBars.h"

namespace {

constexpr float midThreshold = 0.5f;  // from here the bar shows its middle colour
constexpr float highThreshold = 0.8f; // from here the bar shows its third colour

} // namespace

sf::Color barColour(float value, const BarPalette& palette) {
    if (value < midThreshold)
        return palette.low;
    if (value < highThreshold)
        return palette.mid;
    return palette.high;
}
