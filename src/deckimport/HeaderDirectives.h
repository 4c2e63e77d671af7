#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// The "#" lines at the head of a table that a spaced-repetition program exports as text:
// "#separator:tab", "#html:true", "#columns:...", "#notetype column:3" and the like.
struct HeaderDirectives {
    std::optional<QChar> separator;
    bool html = false;
    QString deck;     // "#deck:" names the deck the export holds
    QString columns;  // the "#columns:" line after its colon, split once the separator is known
    // Columns (from 1) that hold no card text; 0 when absent.
    int notetypeColumn = 0;
    int deckColumn = 0;
    int guidColumn = 0;
    int tagsColumn = 0;

    // Takes one "#" line. A known directive with a value it cannot use gives a problem text;
    // other "#" lines are comments and change nothing.
    std::optional<QString> read(QStringView line);

    // Whether the column (from 1) is one of the columns named above.
    bool claims(int column) const;
};
