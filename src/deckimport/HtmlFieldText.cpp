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
    static constexpr struct {
        QStringView name;
        char32_t value;
    } named[] = {{u"amp", u'&'},   {u"lt", u'<'},     {u"gt", u'>'},     {u"quot", u'"'},
                 {u"apos", u'\''}, {u"nbsp", u' '},   {u"ensp", u' '},   {u"emsp", u'　'},
                 {u"times", u'×'}, {u"divide", u'÷'}, {u"hellip", u'…'}, {u"middot", u'・'}};
    for (const auto& n : named)
        if (name.size() == n.name.size() && name == n.name) return n.value;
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
    const char16_t* const s = html.utf16();
    const qsizetype n = html.size();
    // Everything special lies at or below '<': most characters cost one comparison.
    const auto special = [](char16_t c) {
        return c <= u'<' && (c == u'<' || c == u'&' || c == u'\r' || c == u'\n');
    };
    qsizetype i = 0;
    while (i < n && !special(s[i])) ++i;
    if (i == n) return html.toString();
    // Written in place: the text never outgrows its HTML, as every tag, reference and CR LF
    // gives at most as many characters as it takes.
    QString text(n, Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = std::copy(s, s + i, begin);
    while (i < n) {
        const char16_t c = s[i];
        qsizetype close = -1;
        if (c == u'<') {  // tags are short: a plain walk beats a library search per tag
            close = i + 1;
            while (close < n && s[close] != u'>') ++close;
            if (close == n) close = -1;
        }
        if (close > i + 1 && (isAsciiLetter(s[i + 1]) || s[i + 1] == u'/' || s[i + 1] == u'!')) {
            const QStringView inside = html.sliced(i + 1, close - i - 1);
            qsizetype nameEnd = 0;
            while (nameEnd < inside.size() &&
                   (isAsciiLetter(inside[nameEnd]) || inside[nameEnd].isDigit()))
                ++nameEnd;
            const QStringView name = inside.first(nameEnd);
            if (isName(name, u"br") || (startsBlock(name) && out != begin && out[-1] != u'\n'))
                *out++ = u'\n';
            i = close + 1;
            continue;
        }
        if (c == u'&') {
            // A reference is at most 12 characters with its "&" and ";".
            qsizetype semicolon = i + 1;
            while (semicolon < n && semicolon - i <= 12 && s[semicolon] != u';') ++semicolon;
            if (semicolon < n && semicolon > i + 1 && semicolon - i <= 12) {
                if (const std::optional<char32_t> value =
                        referenceValue(html.sliced(i + 1, semicolon - i - 1))) {
                    if (QChar::requiresSurrogates(*value)) {
                        *out++ = QChar::highSurrogate(*value);
                        *out++ = QChar::lowSurrogate(*value);
                    } else {
                        *out++ = static_cast<char16_t>(*value);
                    }
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        if (c == u'\r' || c == u'\n') {
            *out++ = u' ';
            i += (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        *out++ = c;  // a "<" or "&" that opens nothing is text
        for (++i; i < n && !special(s[i]); ++i) *out++ = s[i];
    }
    const char16_t* first = begin;
    while (first != out && *first == u'\n') ++first;
    while (out != first && out[-1] == u'\n') --out;
    out = std::copy(first, static_cast<const char16_t*>(out), begin);
    text.truncate(out - begin);
    return text;
}
