/*
 * Checks how HeldKey tells a held key's repeat from a new press once a release has been recorded.
 * A press of the same key counts as a repeat when Qt flags it, or when its time stamp is 0 or 1 ms
 * after the release. A 12 ms or longer gap, another key or a zero time stamp makes a fresh press,
 * and before any release nothing repeats.
 */
#include <gtest/gtest.h>

#include "program/HeldKey.h"

namespace {

TEST(HeldKey, TellsRepeatsFromFreshPresses) {
    const struct {
        const char* what;
        int releasedKey;
        quint64 releasedAt;
        int pressedKey;
        quint64 pressedAt;
        bool flagged;
        bool held;
    } cases[] = {
        {"X server pair: one time stamp", 10, 5000, 10, 5000, false, true},
        {"pair a millisecond apart", 10, 5000, 10, 5001, false, true},
        {"scripted typing, 12 ms apart", 10, 5000, 10, 5012, false, false},
        {"a finger's second press", 10, 5000, 10, 5090, false, false},
        {"another key at once", 10, 5000, 11, 5000, false, false},
        {"flagged by Qt", 10, 5000, 10, 9000, true, true},
        {"input method: no time stamps", 10, 0, 10, 0, false, false},
        {"input method press after a stamped release", 10, 5000, 10, 0, false, false},
    };
    for (const auto& c : cases) {
        // A new HeldKey for each case, so no earlier release carries over.
        HeldKey key;
        key.released(c.releasedKey, c.releasedAt);
        EXPECT_EQ(key.repeats(c.pressedKey, c.pressedAt, c.flagged), c.held) << c.what;
    }
    EXPECT_FALSE(HeldKey().repeats(10, 0, false)) << "nothing released yet";
}

}  // namespace
