#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Writes `bytes` to `path`, creating it anew; fails the running test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
// The file's bytes, or empty when it cannot be read.
QByteArray readFile(const QString& path);
// Sets the file's modification time; fails the running test when it cannot.
void setModified(const QString& path, const QDateTime& time);

// A small native question file in Shift-JIS with CR LF line ends: the given title and
// `count` questions of importance 3 without categories.
QByteArray nativeFile(const QString& title, int count);
