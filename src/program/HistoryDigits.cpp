/*
 * Splits 0..242 by the weights 81, 27, 9, 3 and 1 into [1]..[5], and [0] stays 0. Example: 200
 * gives 2, 1, 1, 0, 2.
 */
#include "program/HistoryDigits.h"

#include <cstddef>

std::array<int16_t, 6> historyDigits(int history) {
    std::array<int16_t, 6> digits{};
    if (history < 0 || history > 242) return digits;
    int weight = 81;
    for (std::size_t n = 1; n <= 5; ++n, weight /= 3) {
        digits[n] = static_cast<int16_t>(history / weight);
        history %= weight;
    }
    return digits;
}
