/*
 * Measures, slices and trims texts by their code page 932 bytes, encoding through Cp932 so lengths
 * agree with what the file formats store.
 */
#include "questionbank/ByteString.h"

#include "questionbank/Cp932.h"

int ByteLen(const QString& text) { return static_cast<int>(Cp932::encode(text).size()); }

QString MidBytes(const QString& text, int start, int length) {
    const QByteArray bytes = Cp932::encode(text);
    // Start is 1-based: a start of 0, or one past the last byte, gives an empty string. A slice
    // that splits a double-byte character may decode its half as U+FFFD.
    if (start < 1 || start > bytes.size()) return {};
    return Cp932::decode(bytes.mid(start - 1, length < 0 ? -1 : length));
}

QByteArray TrimPad(const QByteArray& bytes) {
    // Where the last character starts decides whether a final 0xA0 is padding.
    qsizetype lastDoubleEnd = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        if (isCp932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) {
            i += 2;
            lastDoubleEnd = i;
        } else {
            ++i;
        }
    }
    qsizetype n = bytes.size();
    while (n > lastDoubleEnd && static_cast<unsigned char>(bytes[n - 1]) == 0xA0) --n;
    return bytes.left(n);
}

QString CutToBytes(const QString& text, int maxBytes) {
    QString result;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        // Measured one whole character at a time, so a surrogate pair is encoded together and
        // never split.
        const int size = ByteLen(ch);
        if (used + size > maxBytes) break;
        result += ch;
        used += size;
        i += len;
    }
    return result;
}
