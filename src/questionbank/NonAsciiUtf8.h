#pragma once

#include <QByteArray>

// Valid UTF-8 with at least one byte above 0x7F: how text written on Linux is told from
// Shift-JIS, whose double-byte characters are almost never valid UTF-8.
bool isNonAsciiUtf8(const QByteArray& bytes);
