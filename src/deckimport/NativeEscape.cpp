#include "deckimport/NativeEscape.h"

#include <algorithm>

namespace {

QString blanksForLineBreaks(const QString& plain) {
    if (!plain.contains(u'\n') && !plain.contains(u'\r')) return plain;
    QString line = plain;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

}  // namespace

namespace NativeEscape {

QString questionText(const QString& plain) {
    if (plain == u";") return QStringLiteral("\\;");
    const auto special = [](QChar c) {
        return c == u'\\' || c == u'&' || c == u'\n' || c == u'\r';
    };
    auto next = std::find_if(plain.begin(), plain.end(), special);
    if (next == plain.end()) return plain;
    QString markup;
    markup.reserve(plain.size() + 8);
    for (auto from = plain.begin();; next = std::find_if(from, plain.end(), special)) {
        markup += QStringView(from, next);
        if (next == plain.end()) return markup;
        switch (next->unicode()) {
            case u'\\':
                markup += QStringLiteral("\\\\");
                break;
            case u'&':
                markup += QStringLiteral("&&");
                break;
            case u'\n':
                markup += QStringLiteral("\\n");
                break;
            default:
                break;  // a CR: readers hand over '\n' alone, and a stray CR would end the line
        }
        from = next + 1;
    }
}

QString answerText(const QString& plain) {
    QString line = blanksForLineBreaks(plain);
    if (line == u";") return QStringLiteral("；");
    if (line.contains(u'|')) line.replace(u'|', u'｜');
    if (line.startsWith(u'?')) line[0] = u'？';
    return line;
}

QString titleText(const QString& plain) { return blanksForLineBreaks(plain); }

QString categoryName(const QString& plain) {
    const QString line = blanksForLineBreaks(plain);
    return line == u"<" ? QStringLiteral("＜") : line;
}

}  // namespace NativeEscape
