/*
 * Fills every table with its fixed texts, in the index order the header's field comments give.
 */
#include "program/MarkTables.h"

void MarkTables::fill() {
    ResultMarks = {QStringLiteral("× "), QStringLiteral("○ ")};
    ModeCaptions = {QStringLiteral("　ラ"), QStringLiteral("全ラ"), QStringLiteral("全順")};
    HistoryMarks = {QStringLiteral("－ "), QStringLiteral("× "), QStringLiteral("○ ")};
    HistoryLetters = {QStringLiteral("-"), QStringLiteral("X"), QStringLiteral("O")};
}
