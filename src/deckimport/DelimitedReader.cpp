#include "deckimport/DelimitedReader.h"

namespace {

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

}  // namespace

qsizetype DelimitedReader::lineEnd(qsizetype from) const {
    while (from < text_.size() && !isLineBreak(text_[from])) ++from;
    return from;
}

qsizetype DelimitedReader::afterLineBreak(qsizetype at) {
    ++line_;
    if (text_[at] == u'\r' && at + 1 < text_.size() && text_[at + 1] == u'\n') return at + 2;
    return at + 1;
}

QStringView DelimitedReader::firstDataLine() const {
    for (qsizetype at = pos_; at < text_.size();) {
        const qsizetype end = lineEnd(at);
        const QStringView line = text_.sliced(at, end - at);
        if (!line.isEmpty() && line[0] != u'#') return line;
        at = end + 1;
    }
    return {};
}

bool DelimitedReader::next(QChar separator, DelimitedRecord& record) {
    while (pos_ < text_.size() && isLineBreak(text_[pos_])) pos_ = afterLineBreak(pos_);
    if (pos_ >= text_.size()) return false;
    record.fields.clear();  // keeps its room for the next record's fields
    record.comment = record.unclosedQuote = false;
    record.line = line_;
    if (text_[pos_] == u'#') {
        const qsizetype end = lineEnd(pos_);
        record.comment = true;
        record.fields << text_.sliced(pos_, end - pos_).toString();
        pos_ = end;
        return true;
    }
    QString field;
    for (;;) {
        field.clear();
        if (pos_ < text_.size() && text_[pos_] == u'"') {
            ++pos_;
            bool closed = false;
            while (pos_ < text_.size()) {
                qsizetype run = pos_;
                while (run < text_.size() && text_[run] != u'"' && !isLineBreak(text_[run])) ++run;
                field += text_.sliced(pos_, run - pos_);
                pos_ = run;
                if (pos_ >= text_.size()) break;
                if (isLineBreak(text_[pos_])) {
                    field += u'\n';
                    pos_ = afterLineBreak(pos_);
                } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
                    field += u'"';
                    pos_ += 2;
                } else {
                    ++pos_;
                    closed = true;
                    break;
                }
            }
            record.unclosedQuote = record.unclosedQuote || !closed;
        }
        // Unquoted text, or what stands after a closing quote, up to the separator.
        qsizetype run = pos_;
        while (run < text_.size() && text_[run] != separator && !isLineBreak(text_[run])) ++run;
        field += text_.sliced(pos_, run - pos_);
        pos_ = run;
        record.fields << field;
        if (pos_ < text_.size() && text_[pos_] == separator) {
            ++pos_;
            continue;
        }
        return true;
    }
}
