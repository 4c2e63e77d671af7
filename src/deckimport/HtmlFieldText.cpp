#include "deckimport/HtmlFieldText.h"

#include <algorithm>
#include <optional>

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The character a reference such as "amp", "#38" or "#x26" stands for.
std::optional<char32_t> referenceValue(QStringView name) {
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint value = (name.size() > 1 && (name[1] == u'x' || name[1] == u'X'))
                               ? name.sliced(2).toUInt(&ok, 16)
                               : name.sliced(1).toUInt(&ok, 10);
        if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        return value;
    }
    const struct {
        const char16_t* name;
        char32_t value;
    } named[] = {{u"amp", u'&'},   {u"lt", u'<'},     {u"gt", u'>'},     {u"quot", u'"'},
                 {u"apos", u'\''}, {u"nbsp", u' '},   {u"ensp", u' '},   {u"emsp", u'　'},
                 {u"times", u'×'}, {u"divide", u'÷'}, {u"hellip", u'…'}, {u"middot", u'・'}};
    for (const auto& n : named)
        if (name == QStringView(n.name)) return n.value;
    return std::nullopt;
}

char16_t lowerAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + (u'a' - u'A')) : u;
}

// Tag names compared by hand: a case-insensitive QStringView compare per tag costs more than
// the rest of the field.
bool isName(QStringView name, const char16_t* lower) {
    qsizetype i = 0;
    for (; lower[i] != 0; ++i)
        if (i >= name.size() || lowerAscii(name[i]) != lower[i]) return false;
    return i == name.size();
}

bool startsBlock(QStringView tag) {
    return isName(tag, u"div") || isName(tag, u"p") || isName(tag, u"li") || isName(tag, u"tr");
}

}  // namespace

QString HtmlFieldText(QStringView html) {
    const auto plain = [](QChar c) { return c != u'<' && c != u'&' && c != u'\r' && c != u'\n'; };
    if (std::all_of(html.begin(), html.end(), plain)) return html.toString();
    QString text;
    text.reserve(html.size());
    auto lineBreak = [&text] {
        if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    };
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        const qsizetype close = c == u'<' ? html.indexOf(u'>', i) : -1;
        if (close > i + 1 &&
            (isAsciiLetter(html[i + 1]) || html[i + 1] == u'/' || html[i + 1] == u'!')) {
            const QStringView inside = html.sliced(i + 1, close - i - 1);
            qsizetype nameEnd = 0;
            while (nameEnd < inside.size() &&
                   (isAsciiLetter(inside[nameEnd]) || inside[nameEnd].isDigit()))
                ++nameEnd;
            const QStringView name = inside.first(nameEnd);
            if (isName(name, u"br")) {
                text += u'\n';
            } else if (startsBlock(name)) {
                lineBreak();
            }
            i = close + 1;
            continue;
        }
        if (c == u'&') {
            const qsizetype semicolon = html.indexOf(u';', i);
            if (semicolon > i + 1 && semicolon - i <= 12) {
                if (const std::optional<char32_t> value =
                        referenceValue(html.sliced(i + 1, semicolon - i - 1))) {
                    if (QChar::requiresSurrogates(*value)) {
                        text += QChar(QChar::highSurrogate(*value));
                        text += QChar(QChar::lowSurrogate(*value));
                    } else {
                        text += QChar(static_cast<char16_t>(*value));
                    }
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        if (c == u'\r' || c == u'\n') {
            text += u' ';
            i += (c == u'\r' && i + 1 < html.size() && html[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        const qsizetype start = i;
        while (i < html.size() && html[i] != u'<' && html[i] != u'&' && html[i] != u'\r' &&
               html[i] != u'\n')
            ++i;
        if (i == start) ++i;  // a "<" or "&" that opens nothing is text
        text += html.sliced(start, i - start);
    }
    while (text.startsWith(u'\n')) text.remove(0, 1);
    while (text.endsWith(u'\n')) text.chop(1);
    return text;
}
