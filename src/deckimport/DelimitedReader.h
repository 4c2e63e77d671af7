#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// One record of a tab- or comma-separated table.
struct DelimitedRecord {
    int line = 0;          // the source line the record starts on
    bool comment = false;  // a line beginning with "#": `fields` holds the line alone
    bool unclosedQuote = false;
    QStringList fields;
};

// Reads the records of a separated table (RFC 4180 quoting: a field that begins with a double
// quote runs to the next lone double quote, doubled quotes stand for one, and separators and
// line breaks inside it are text). Line ends are CR LF, LF or CR; a line break inside a quoted
// field becomes '\n'. Empty lines are skipped.
class DelimitedReader {
  public:
    explicit DelimitedReader(QStringView text) : text_(text) {}

    // The next record, its fields split at `separator`, which may change from one call to the
    // next (a header directive names it). False at the end of the text.
    bool next(QChar separator, DelimitedRecord& record);

    // The first line that is neither empty nor a "#" line, without reading past it.
    QStringView firstDataLine() const;

  private:
    qsizetype lineEnd(qsizetype from) const;
    qsizetype afterLineBreak(qsizetype at);  // at a CR or LF: moves past it, counting the line

    QStringView text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};
