#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

constexpr int kNameBytes = 20;

// The names of a roster file's bytes, one per line, each as a score file holds it (Shift-JIS,
// cut to 20 bytes). A file in UTF-8, as Linux editors write it, is read as UTF-8.
QStringList ParseRoster(const QByteArray& bytes);

// Reads the names in "student.dat" at `path` into `names`; a missing file is an empty roster.
// Returns "" on success, else why the file that is there cannot be read (`names` then empty).
QString LoadRosterFile(const QString& path, QStringList& names);

// The file's bytes for `names`: one name per line, each ended by CR LF.
QByteArray RosterBytes(const QStringList& names);

// Rewrites the file whole, one name per line ended by CR LF, through a temporary file.
// Returns "" on success, else the reason (the old file then stays whole).
QString SaveRosterFile(const QString& path, const QStringList& names);
