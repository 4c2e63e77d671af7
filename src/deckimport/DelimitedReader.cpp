/*
 * Splits a separated table into records by moving one cursor (`pos_`) through the text and adding
 * to `line_` each time it passes a line break. `next` skips blank lines and returns a "#" line
 * whole as a comment record. Otherwise it reads fields up to the separator, and a quoted field is
 * read by a loop that decodes doubled quotes and turns inner line breaks into '\n'.
 * `firstDataLine` looks ahead from the same cursor without moving it, so a caller can check a line
 * before choosing the separator for `next`. The record's field strings are reused from call to
 * call.
 */
#include "deckimport/DelimitedReader.h"

#include <algorithm>

namespace {

bool isLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool isLineBreak(QChar c) { return isLineBreak(c.unicode()); }

}  // namespace

qsizetype DelimitedReader::lineEnd(qsizetype from) const {
    while (from < text_.size() && !isLineBreak(text_[from])) ++from;
    return from;
}

qsizetype DelimitedReader::afterLineBreak(qsizetype at) {
    ++line_;
    // A CR LF pair is one break: taking both characters here counts it as one line instead of two.
    if (text_[at] == u'\r' && at + 1 < text_.size() && text_[at + 1] == u'\n') return at + 2;
    return at + 1;
}

QStringView DelimitedReader::firstDataLine() const {
    for (qsizetype at = pos_; at < text_.size();) {
        const qsizetype end = lineEnd(at);
        const QStringView line = text_.sliced(at, end - at);
        if (!line.isEmpty() && line[0] != u'#') return line;
        // Stepping past one character is enough: after a CR LF the LF gives an empty line, which
        // the test above skips.
        at = end + 1;
    }
    return {};
}

bool DelimitedReader::next(QChar separator, DelimitedRecord& record) {
    while (pos_ < text_.size() && isLineBreak(text_[pos_])) pos_ = afterLineBreak(pos_);
    if (pos_ >= text_.size()) return false;
    // The record is reused, so flags from the previous call are cleared here.
    record.comment = record.unclosedQuote = false;
    record.line = line_;
    if (text_[pos_] == u'#') {
        const qsizetype end = lineEnd(pos_);
        record.comment = true;
        record.fields.clear();
        record.fields << text_.sliced(pos_, end - pos_).toString();
        // The cursor stops on the line break, so the next call passes it and counts the line.
        pos_ = end;
        return true;
    }
    const char16_t* const text = text_.utf16();
    const qsizetype size = text_.size();
    const char16_t sep = separator.unicode();
    // Most characters lie above every character that ends a run: one comparison each.
    const char16_t aboveQuoted = u'"';
    // LF lies below CR, so a character above max(sep, CR) cannot be the separator, a CR or an LF.
    // For a tab (9) the limit is CR (13); for a comma (44) it is the comma itself.
    const char16_t aboveUnquoted = std::max(sep, u'\r');
    // The record's strings are written over where they are: a row then costs no allocation
    // per field.
    qsizetype count = 0;
    for (;;) {
        // A new string is added only when this row has more fields than any row read so far.
        if (count == record.fields.size()) record.fields.emplace_back();
        QString& field = record.fields[count++];
        if (!field.isDetached()) field = QString();  // a card holds it
        qsizetype quoted = 0;                        // what the field holds before its plain text
        if (pos_ < size && text[pos_] == u'"') {
            // Resizing to zero keeps the buffer's capacity for the next quoted text.
            field.resize(0);
            ++pos_;
            bool closed = false;
            while (pos_ < size) {
                qsizetype run = pos_;
                while (run < size &&
                       (text[run] > aboveQuoted || (text[run] != u'"' && !isLineBreak(text[run]))))
                    ++run;
                field.append(QStringView(text + pos_, run - pos_));
                pos_ = run;
                if (pos_ >= size) break;
                // A CR LF inside quotes becomes one '\n', and `afterLineBreak` counts the line.
                if (isLineBreak(text[pos_])) {
                    field += u'\n';
                    pos_ = afterLineBreak(pos_);
                } else if (pos_ + 1 < size && text[pos_ + 1] == u'"') {
                    field += u'"';
                    pos_ += 2;
                } else {
                    // A lone quote closes the field. Any text after it, up to the separator, is
                    // added after the quoted part: `"ab"c,` gives `abc`.
                    ++pos_;
                    closed = true;
                    break;
                }
            }
            // A quote that never closes takes everything up to the end of the text into this
            // field.
            record.unclosedQuote = record.unclosedQuote || !closed;
            // The plain text below is written after the quoted characters, starting at this
            // offset.
            quoted = field.size();
        }
        // Unquoted text, or what stands after a closing quote, up to the separator.
        qsizetype run = pos_;
        while (run < size &&
               (text[run] > aboveUnquoted || (text[run] != sep && !isLineBreak(text[run]))))
            ++run;
        // The field is sized first and then filled by copying straight into its buffer.
        field.resize(quoted + (run - pos_));
        std::copy(text + pos_, text + run, reinterpret_cast<char16_t*>(field.data()) + quoted);
        pos_ = run;
        // A separator means another field follows. Because of this, "a,b," ends with an empty
        // third field.
        if (pos_ < size && text[pos_] == sep) {
            ++pos_;
            continue;
        }
        // Removes strings left over from a longer earlier row: a row of 3 fields after a row of 5
        // is cut back to 3.
        record.fields.resize(count);
        return true;
    }
}
