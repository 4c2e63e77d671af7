#pragma once

#include <cstdint>

// A text colour as red, green, blue; kept free of QtGui so that core code can name colours.
struct MarkupColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    friend bool operator==(const MarkupColor&, const MarkupColor&) = default;
};
