#pragma once

#include <QString>

#include <array>

// Marks filled at start-up and never changed; two-character entries keep their padding.
struct MarkTables {
    std::array<QString, 2> ResultMarks;     // [0] false "× ", [1] true "○ "
    std::array<QString, 3> ModeCaptions;    // by OrderMode
    std::array<QString, 3> HistoryMarks;    // 0 none, 1 wrong, 2 correct
    std::array<QString, 3> HistoryLetters;
    void fill();
};
