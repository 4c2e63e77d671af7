#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What converting a deck from another trainer into a native question file came to.
struct DeckImportResult {
    bool written = false;
    int cards = 0;
    int categories = 0;
    bool utf8 = false;     // the file was written in UTF-8, not Shift-JIS
    QStringList problems;  // about the source, one line each, without the file's name
    QString outProblem;    // about `out`: it exists already, or cannot be written
};

// Reads the deck at `source` (a KVTML file, or a tab- or comma-separated table), converts it
// and writes it to `out` as a native question file through the crash-safe save. Never replaces
// an existing `out`. Both paths are the file system's bytes, so names in any encoding open;
// `sourceName` is the source's name as the learner reads it (for a title from the file name).
DeckImportResult ImportDeck(const QByteArray& source, const QString& sourceName,
                            const QByteArray& out);
