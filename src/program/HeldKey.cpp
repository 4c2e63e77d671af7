/*
 * Remembers the last released key and its time stamp. A press counts as a repeat when Qt flags it,
 * or when it is the same key stamped less than kRepeatGapMs after that release.
 */
#include "program/HeldKey.h"

void HeldKey::released(int key, quint64 timestamp) {
    key_ = key;
    releasedAt_ = timestamp;
    seen_ = timestamp != 0;
}

bool HeldKey::repeats(int key, quint64 timestamp, bool flaggedAsRepeat) const {
    if (flaggedAsRepeat) return true;
    return seen_ && timestamp != 0 && key == key_ && timestamp >= releasedAt_ &&
           timestamp - releasedAt_ < kRepeatGapMs;
}
