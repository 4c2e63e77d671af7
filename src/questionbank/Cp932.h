#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// Windows' Shift-JIS (code page 932). Every file the program reads or writes
// goes through here, so byte lengths and round trips agree everywhere.
namespace Cp932 {

// Bytes that are not valid code page 932 become U+FFFD, one per bad byte.
QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

// Characters without a code page 932 form become '?', as Windows writes them.
QByteArray encode(const QString& text);

// Whether every character of the text has a code page 932 form that reads back as the same
// character (not so for characters without one, nor for those the codec maps one way only).
bool roundTrips(QStringView text);

// encode(text) when roundTrips(text), in one pass; nothing otherwise.
std::optional<QByteArray> encodeIfRoundTrips(QStringView text);

// What a typed character becomes after being stored in a file and read back
// (an input method's 〜 turns into the file's ～).
QString roundTrip(const QString& text);

}  // namespace Cp932
