#pragma once

#include <array>
#include <cstdint>

// A question's History as its five base-3 digits, [1] the newest result .. [5] the oldest, each
// 0 none, 1 wrong, 2 correct. A value outside 0..242 cannot come from a score read; it reads as
// no result at all, as the score reader itself takes it.
std::array<int16_t, 6> historyDigits(int history);
