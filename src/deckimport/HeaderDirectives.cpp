/*
 * Reads one header line of the form "#key:value". The key is trimmed and compared without regard
 * to case, and the value is everything after the first colon. Each known key sets its own member,
 * so a later line for the same key overrides an earlier one. A known key with a value it cannot
 * use returns a problem text. A line without a colon, or with an unknown key, returns nothing and
 * changes nothing.
 */
#include "deckimport/HeaderDirectives.h"

namespace {

// Names are matched without regard to case, and any single character stands for itself: "Tab"
// gives '\t' and ";" gives ';', but "tabs" gives nothing.
std::optional<QChar> separatorNamed(QStringView value) {
    const struct {
        const char16_t* name;
        char16_t separator;
    } names[] = {{u"tab", u'\t'},  {u"comma", u','}, {u"semicolon", u';'},
                 {u"space", u' '}, {u"pipe", u'|'},  {u"colon", u':'}};
    for (const auto& n : names)
        if (value.compare(QStringView(n.name), Qt::CaseInsensitive) == 0) return QChar(n.separator);
    // A single character names itself.
    if (value.size() == 1) return value[0];
    return std::nullopt;
}

}  // namespace

std::optional<QString> HeaderDirectives::read(QStringView line) {
    if (!line.startsWith(u'#')) return std::nullopt;
    // Only the first colon splits, so "#separator::" has the key "separator" and the value ":",
    // which is read as a colon.
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) return std::nullopt;
    const QStringView key = line.sliced(1, colon - 1).trimmed();
    const QStringView rawValue = line.sliced(colon + 1);
    const QStringView value = rawValue.trimmed();
    auto is = [&key](const char16_t* name) {
        return key.compare(QStringView(name), Qt::CaseInsensitive) == 0;
    };
    if (is(u"separator")) {
        // "#separator:\t" style: a tab or blank is trimmed away, so look at the raw value too.
        separator = separatorNamed(value.isEmpty() ? rawValue : value);
        // A failed lookup also clears any separator that an earlier line set.
        if (!separator)
            return QStringLiteral(
                       "区切り文字 \"%1\" はわかりません"
                       "（tab、comma、semicolon、space、pipe、colon のどれか）")
                .arg(value.toString());
        return std::nullopt;
    }
    if (is(u"html")) {
        if (value.compare(u"true", Qt::CaseInsensitive) == 0) {
            html = true;
        } else if (value.compare(u"false", Qt::CaseInsensitive) == 0) {
            html = false;
        } else {
            return QStringLiteral("#html の値 \"%1\" は true か false です").arg(value.toString());
        }
        return std::nullopt;
    }
    if (is(u"deck")) {
        deck = value.toString();
        return std::nullopt;
    }
    if (is(u"columns")) {
        // The value stays untrimmed because it can be split only once the separator is known.
        columns = rawValue.toString();
        return std::nullopt;
    }
    const struct {
        const char16_t* key;
        // A pointer to a member lets one loop set whichever of the four column numbers the key
        // names.
        int HeaderDirectives::*column;
    } columnKeys[] = {{u"notetype column", &HeaderDirectives::notetypeColumn},
                      {u"deck column", &HeaderDirectives::deckColumn},
                      {u"guid column", &HeaderDirectives::guidColumn},
                      {u"tags column", &HeaderDirectives::tagsColumn}};
    for (const auto& k : columnKeys) {
        if (!is(k.key)) continue;
        bool ok = false;
        const int number = value.toInt(&ok);
        // The number must be at least 1, because 0 means the column is absent.
        if (!ok || number < 1)
            return QStringLiteral("#%1 の列番号 \"%2\" は 1 以上の数ではありません")
                .arg(QStringView(k.key).toString(), value.toString());
        this->*k.column = number;
        return std::nullopt;
    }
    return std::nullopt;
}

// Absent columns hold 0, so a column counted from 1 never matches them.
bool HeaderDirectives::claims(int column) const {
    return column == notetypeColumn || column == deckColumn || column == guidColumn ||
           column == tagsColumn;
}
