#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

constexpr int kNameBytes = 20;

// The names of a roster file's bytes, one per line, each cut to 20 Shift-JIS bytes.
QStringList ParseRoster(const QByteArray& bytes);

// The names in "student.dat" at `path`; a missing or unreadable file gives an empty roster.
QStringList LoadRosterFile(const QString& path);

// The file's bytes for `names`: one name per line, each ended by CR LF.
QByteArray RosterBytes(const QStringList& names);

// Rewrites the file whole, one name per line ended by CR LF, through a temporary file.
// Returns "" on success, else the reason (the old file then stays whole).
QString SaveRosterFile(const QString& path, const QStringList& names);
