/*
 * Converts plain text into the forms a native question file needs. A question becomes escaped
 * markup, an answer has its reserved characters replaced with full-width ones, and titles and
 * category names are flattened to one line. Each QString function sizes a buffer for the worst
 * case, calls the matching pointer writer, and then truncates to what was actually written.
 */
#include "deckimport/NativeEscape.h"

namespace {

QString blanksForLineBreaks(const QString& plain) {
    // Text without line breaks is returned as it is.
    if (!plain.contains(u'\n') && !plain.contains(u'\r')) return plain;
    QString line = plain;
    // CR LF is replaced first, so the pair becomes one blank instead of two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

}  // namespace

namespace NativeEscape {

QString questionText(const QString& plain) {
    // Each character gives at most two: "a&b" becomes "a&&b", 4 of the 6 reserved.
    QString line(2 * plain.size(), Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(line.data());
    line.truncate(writeQuestionText(begin, plain) - begin);
    return line;
}

QString answerText(const QString& plain) {
    QString line(plain.size(), Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(line.data());
    line.truncate(writeAnswerText(begin, plain) - begin);
    return line;
}

char16_t* writeQuestionText(char16_t* out, QStringView plain) {
    // Only a ";" standing alone is escaped; "a;" passes through unchanged.
    if (plain.size() == 1 && plain[0] == u';') {
        *out++ = u'\\';
        *out++ = u';';
        return out;
    }
    for (const QChar qc : plain) {
        const char16_t c = qc.unicode();
        // Everything escaped lies at or below '\\': most characters cost one comparison.
        if (c > u'\\' || (c != u'\\' && c != u'&' && c != u'\n' && c != u'\r')) {
            *out++ = c;
        } else if (c == u'\\') {
            *out++ = u'\\';
            *out++ = u'\\';
        } else if (c == u'&') {
            *out++ = u'&';
            *out++ = u'&';
        } else if (c == u'\n') {
            *out++ = u'\\';
            *out++ = u'n';
        }  // a CR is dropped: readers hand over '\n' alone, and a stray CR would end the line
    }
    return out;
}

char16_t* writeAnswerText(char16_t* out, QStringView plain) {
    if (plain.size() == 1 && plain[0] == u';') {
        *out++ = u'；';
        return out;
    }
    char16_t* const start = out;
    const qsizetype size = plain.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = plain[i].unicode();
        if (c == u'|') {
            *out++ = u'｜';
        } else if (c == u'\n' || c == u'\r') {
            *out++ = u' ';
            // A CR LF pair gives one blank, so the output never outgrows the input.
            if (c == u'\r' && i + 1 < size && plain[i + 1] == u'\n') ++i;
        } else {
            *out++ = c;
        }
    }
    // Only the first character is checked: "?x" becomes "？x", while "x?" stays as it is.
    if (out != start && *start == u'?') *start = u'？';
    return out;
}

QString titleText(const QString& plain) { return blanksForLineBreaks(plain); }

QString categoryName(const QString& plain) {
    const QString line = blanksForLineBreaks(plain);
    // Only a name that is exactly "<" is replaced; "<a" passes through.
    return line == u"<" ? QStringLiteral("＜") : line;
}

}  // namespace NativeEscape
