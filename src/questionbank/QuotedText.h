#pragma once

#include <QString>
#include <QStringView>

constexpr qsizetype kMaxQuotedChars = 30;

// File text as a failure description may quote it: at most 30 characters, a longer text cut
// and marked with "…". A line of megabytes would freeze the message box laying it out.
QString quotedFileText(QStringView text);
