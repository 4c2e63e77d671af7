/*
 * Splits an answer text at "|" into the accepted answers. Typed input is matched against them
 * after a few JIS-form characters are folded to their code page 932 forms on both sides.
 */
#include "drill/AnswerText.h"

AnswerPieces SplitAnswers(const QString& text) {
    AnswerPieces pieces;
    // SplitFields fills the slots and returns the index of the last one, so count() is last + 1.
    pieces.last = SplitFields(text, pieces.fields, u'|');
    return pieces;
}

QString ToWindowsForms(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
            case 0x301C:
                c = QChar(0xFF5E);
                break;
            case 0x2016:
                c = QChar(0x2225);
                break;
            case 0x2212:
                c = QChar(0xFF0D);
                break;
            case 0x2014:
                c = QChar(0x2015);
                break;
            case 0x00A2:
                c = QChar(0xFFE0);
                break;
            case 0x00A3:
                c = QChar(0xFFE1);
                break;
            case 0x00AC:
                c = QChar(0xFFE2);
                break;
            default:
                break;
        }
    }
    return out;
}

int MatchedAnswer(const QString& typed, const AnswerPieces& accepted) {
    const QString answer = ToWindowsForms(typed);
    for (int i = 0; i <= accepted.last; ++i)
        if (ToWindowsForms(accepted.fields[static_cast<size_t>(i)]) == answer) return i;
    return -1;
}
