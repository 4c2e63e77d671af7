#pragma once

#include <QString>

#include "questionbank/SplitFields.h"

// The pieces of an answer text split at "|": fields 0..last.
struct AnswerPieces {
    FieldSlots fields;
    int last = 0;
    int count() const { return last + 1; }
};

AnswerPieces SplitAnswers(const QString& text);

// Characters that Linux input methods and UTF-8 files write in their JIS form, turned into the
// form a code page 932 file holds (〜 → ～ and the like). Everything else stays as it is.
QString ToWindowsForms(const QString& text);

// The number of the first accepted answer equal to `typed`, or -1. Exact apart from the
// JIS/Windows forms above.
int MatchedAnswer(const QString& typed, const AnswerPieces& accepted);
