#include "deckimport/NativeEscape.h"

namespace {

QString blanksForLineBreaks(const QString& plain) {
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
    QString markup;
    markup.reserve(plain.size() + 8);
    for (const QChar c : plain) {
        switch (c.unicode()) {
            case u'\\':
                markup += QStringLiteral("\\\\");
                break;
            case u'&':
                markup += QStringLiteral("&&");
                break;
            case u'\n':
                markup += QStringLiteral("\\n");
                break;
            case u'\r':
                break;  // readers hand over '\n' alone; a stray CR would end the line
            default:
                markup += c;
        }
    }
    return markup;
}

QString answerText(const QString& plain) {
    QString line = blanksForLineBreaks(plain);
    if (line == u";") return QStringLiteral("；");
    line.replace(u'|', u'｜');
    if (line.startsWith(u'?')) line[0] = u'？';
    return line;
}

QString titleText(const QString& plain) { return blanksForLineBreaks(plain); }

QString categoryName(const QString& plain) {
    const QString line = blanksForLineBreaks(plain);
    return line == u"<" ? QStringLiteral("＜") : line;
}

}  // namespace NativeEscape
