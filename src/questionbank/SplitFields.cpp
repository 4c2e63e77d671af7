/*
 * Splits on `separator` into slots from 0 upward: for example "a,b" gives "a" and "b" and returns
 * 1, and empty text gives slot 0 "" and returns 0.
 */
#include "questionbank/SplitFields.h"

int SplitFields(const QString& text, FieldSlots& fields, QChar separator) {
    int slot = 0;
    qsizetype pieceStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != separator) continue;
        fields[slot] = text.mid(pieceStart, i - pieceStart);
        // The eleventh separator ends the split, so everything after it is ignored.
        if (slot == 10) return 10;
        ++slot;
        pieceStart = i + 1;
    }
    fields[slot] = text.mid(pieceStart);
    return slot;
}
