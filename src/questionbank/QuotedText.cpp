/*
 * Cuts long file text to kMaxQuotedChars UTF-16 units plus an ellipsis, without splitting a
 * surrogate pair.
 */
#include "questionbank/QuotedText.h"

QString quotedFileText(QStringView text) {
    if (text.size() <= kMaxQuotedChars) return text.toString();
    qsizetype keep = kMaxQuotedChars;
    if (text[keep - 1].isHighSurrogate()) --keep;  // never half a character
    return text.first(keep).toString() + u'…';
}
