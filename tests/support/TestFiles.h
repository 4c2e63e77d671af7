#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path`, creating it anew; fails the running test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A small native question file in Shift-JIS with CR LF line ends: the given title and
// `count` questions of importance 3 without categories.
QByteArray nativeFile(const QString& title, int count);
