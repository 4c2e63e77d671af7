#include "program/HeldKey.h"

void HeldKey::released(int key, quint64 timestamp) {
    key_ = key;
    releasedAt_ = timestamp;
    seen_ = true;
}

bool HeldKey::repeats(int key, quint64 timestamp, bool flaggedAsRepeat) const {
    if (flaggedAsRepeat) return true;
    return seen_ && key == key_ && timestamp >= releasedAt_ &&
           timestamp - releasedAt_ < kRepeatGapMs;
}
