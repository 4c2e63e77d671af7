#include <gtest/gtest.h>

#include "program/HistoryDigits.h"

namespace {

TEST(HistoryDigits, NewestFirstAndNothingOutsideTheTable) {
    using Digits = std::array<int16_t, 6>;
    const struct {
        int history;
        Digits digits;
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0}},
        {2 * 81 + 2 * 27 + 1 * 9, {0, 2, 2, 1, 0, 0}},
        {1, {0, 0, 0, 0, 0, 1}},
        {242, {0, 2, 2, 2, 2, 2}},
        // Not from a score read: no result rather than a digit past the mark tables.
        {243, {0, 0, 0, 0, 0, 0}},
        {-1, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(historyDigits(c.history), c.digits) << c.history;
}

}  // namespace
