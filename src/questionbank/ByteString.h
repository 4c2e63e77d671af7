#pragma once

#include <QByteArray>
#include <QString>

// Helpers that count and cut texts by their Shift-JIS bytes, as the file
// formats' fixed-width fields and name limits do.

// Number of bytes of the text's Shift-JIS form.
int ByteLen(const QString& text);

// Bytes start .. start + length - 1 (1-based) of the text's Shift-JIS form, fewer
// where the text ends sooner; a negative length takes the bytes to the end.
QString MidBytes(const QString& text, int start, int length = -1);

// The bytes without the 0xA0 padding at their end. A final 0xA0 that is the
// second byte of a double-byte character belongs to that character and stays.
QByteArray TrimPad(const QByteArray& bytes);

// The longest prefix of whole characters whose Shift-JIS form fits in maxBytes.
QString CutToBytes(const QString& text, int maxBytes);

// True when the byte starts a double-byte character in code page 932.
constexpr bool isCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
