/*
 * Turns a delimited text table into a Deck. A parser pulls records from DelimitedReader one at a
 * time and feeds "#" comment lines to HeaderDirectives until the column layout is fixed. At the
 * first non-blank data row it settles the separator and the columns once: from a "#columns:"
 * directive, from a header row, or by position. Each later row becomes a DeckCard, or an entry in
 * the deck's problems. Category names taken from tags are pooled, so cards with the same category
 * share one string.
 */
#include "deckimport/TextDeckReader.h"

#include <algorithm>

#include "deckimport/DelimitedReader.h"
#include "deckimport/HeaderDirectives.h"
#include "deckimport/HtmlFieldText.h"

namespace {

// The importance a card gets when its importance column is absent, out of range of the row, or
// blank.
constexpr int kDefaultImportance = 3;

// Columns from 1; 0 where the table has none.
struct Columns {
    int question = 0, answer = 0, category = 0, importance = 0, tags = 0;
};

// Trims the name and compares it case-insensitively against the alias table. It returns a pointer
// to the matching field of `columns` so the caller can fill it, or nullptr for an unknown name.
// Several aliases lead to one role.
int* roleOf(Columns& columns, QStringView name) {
    const struct {
        const char16_t* name;
        int Columns::*role;
    } names[] = {{u"question", &Columns::question},
                 {u"front", &Columns::question},
                 {u"問題", &Columns::question},
                 {u"answer", &Columns::answer},
                 {u"back", &Columns::answer},
                 {u"答え", &Columns::answer},
                 {u"category", &Columns::category},
                 {u"分野", &Columns::category},
                 {u"importance", &Columns::importance},
                 {u"重要度", &Columns::importance},
                 {u"tags", &Columns::tags},
                 {u"タグ", &Columns::tags}};
    const QStringView trimmed = name.trimmed();
    for (const auto& n : names)
        if (trimmed.compare(QStringView(n.name), Qt::CaseInsensitive) == 0)
            return &(columns.*n.role);
    return nullptr;
}

// The columns that a row of names gives, when it names the question and the answer.
std::optional<Columns> namedColumns(const QStringList& names, int tagsColumn) {
    Columns columns;
    // A tags column set by directive wins over a "tags" name in the row, since only roles still at
    // 0 are filled below.
    columns.tags = tagsColumn;
    for (int i = 0; i < names.size(); ++i)
        if (int* role = roleOf(columns, names[i]); role && *role == 0) *role = i + 1;
    // A row that names only one of the two roles is data, not a header.
    if (columns.question == 0 || columns.answer == 0) return std::nullopt;
    return columns;
}

// Takes the first two columns that no directive claims, e.g. with column 1 claimed the question is
// 2 and the answer 3.
Columns positionalColumns(const HeaderDirectives& directives, bool plainTable) {
    Columns columns;
    columns.tags = directives.tagsColumn;
    int column = 1;
    // Post-increments `column`, so the next call starts past the column just returned.
    auto nextFree = [&] {
        while (directives.claims(column)) ++column;
        return column++;
    };
    columns.question = nextFree();
    columns.answer = nextFree();
    // Category 3 and importance 4 are set whatever columns the question and answer took.
    if (plainTable) {
        columns.category = 3;
        columns.importance = 4;
    }
    return columns;
}

// Column 0 or past the row's end gives an empty view, so optional columns missing from a short row
// read as blank.
QStringView fieldAt(const QStringList& fields, int column) {
    return column >= 1 && column <= fields.size() ? QStringView(fields[column - 1]) : QStringView();
}

// Tags stand apart by blanks; the first one names the category.
QStringView firstTag(QStringView tags) {
    // Skips leading blanks, then stops at the next blank. An empty or all-blank text gives an
    // empty view.
    qsizetype start = 0;
    while (start < tags.size() && tags[start].isSpace()) ++start;
    qsizetype end = start;
    while (end < tags.size() && !tags[end].isSpace()) ++end;
    return tags.sliced(start, end - start);
}

// Holds the state of one parse. run() drives the reader to its end, or to an unclosed quote, and
// returns the collected deck.
class TextDeckParser {
  public:
    TextDeckParser(QStringView text, bool tsvName) : reader_(text), tsvName_(tsvName) {}

    Deck run() {
        DelimitedRecord record;
        bool sawDirective = false;
        // The separator is asked for on each record, because until the first data row fixes it, a
        // "#separator:" directive read just before can still change it.
        while (reader_.next(separator(), record)) {
            if (record.comment) {
                // Directives count only while the layout is open; later comment lines are skipped.
                if (!columns_) {
                    sawDirective = true;
                    if (const std::optional<QString> problem = directives_.read(record.fields[0]))
                        deck_.problems.push_back({record.line, 0, *problem});
                }
                continue;
            }
            if (record.unclosedQuote) {
                deck_.problems.push_back(
                    {record.line, 0, QStringLiteral("引用符 \" が閉じていません")});
                break;  // the rest of the file is inside the field
            }
            // Whitespace-only rows neither fix the layout nor become cards.
            if (isBlankRow(record.fields)) continue;
            if (!columns_) {
                // The separator is frozen here, at the first data row, for the rest of the file.
                separator_ = separator();
                // A "#columns:" line is split with the same separator as the data.
                if (!directives_.columns.isEmpty())
                    columns_ = namedColumns(directives_.columns.split(*separator_),
                                            directives_.tagsColumn);
                if (!columns_) {
                    columns_ = namedColumns(record.fields, directives_.tagsColumn);
                    if (columns_) continue;  // the header row itself
                    // When no comment line came before the data, columns 3 and 4 also serve as
                    // category and importance.
                    columns_ = positionalColumns(directives_, !sawDirective);
                }
            }
            addCard(record);
        }
        // The title is read after the whole file, from whatever "#deck" line came before the first
        // data row.
        deck_.title = directives_.deck;
        return deck_;
    }

  private:
    QChar separator() const {
        if (separator_) return *separator_;
        if (directives_.separator) return *directives_.separator;
        return tsvName_ || reader_.firstDataLine().contains(u'\t') ? QChar(u'\t') : QChar(u',');
    }

    // Also true for a record with no fields.
    static bool isBlankRow(const QStringList& fields) {
        for (const QString& field : fields)
            if (!std::all_of(field.begin(), field.end(), [](QChar c) { return c.isSpace(); }))
                return false;
        return true;
    }

    QString text(const QString& field) const {
        return directives_.html ? HtmlFieldText(field) : field;
    }

    void addCard(const DelimitedRecord& record) {
        const Columns& c = *columns_;
        for (const auto& [column, what] : {std::pair{c.question, QStringLiteral("問題")},
                                           std::pair{c.answer, QStringLiteral("答え")}}) {
            // Question and answer are required. A row too short for either is reported and
            // dropped, with the question checked first. E.g. answer column 3 on a two-field row
            // reports 答えの列（3列目）がありません.
            if (column > record.fields.size()) {
                deck_.problems.push_back(
                    {record.line, 0,
                     QStringLiteral("%1の列（%2列目）がありません").arg(what).arg(column)});
                return;
            }
        }
        DeckCard card;
        card.line = record.line;
        card.question = text(record.fields[c.question - 1]);
        card.answer = text(record.fields[c.answer - 1]);
        // A category column wins over the tags column; its text is trimmed after any HTML is
        // reduced.
        if (c.category != 0) {
            const QStringView field = fieldAt(record.fields, c.category);
            card.category = (directives_.html ? HtmlFieldText(field) : field.toString()).trimmed();
        } else if (c.tags != 0) {
            card.category = knownName(firstTag(fieldAt(record.fields, c.tags)));
        }
        const QStringView importance = fieldAt(record.fields, c.importance).trimmed();
        card.importance = kDefaultImportance;
        // A single digit 1 to 5 is taken directly. Anything else non-empty goes through toInt, so
        // "04" is accepted as 4, while "6" or "x" is reported and the row dropped.
        if (importance.size() == 1 && importance[0] >= u'1' && importance[0] <= u'5') {
            card.importance = importance[0].unicode() - u'0';  // the usual case, without toInt()
        } else if (!importance.isEmpty()) {
            bool ok = false;
            card.importance = importance.toInt(&ok);
            if (!ok || card.importance < 1 || card.importance > 5) {
                deck_.problems.push_back(
                    {record.line, 0,
                     QStringLiteral("重要度 \"%1\" は 1～5 の数ではありません").arg(importance)});
                return;
            }
        }
        deck_.cards.push_back(std::move(card));
    }

    // The categories that tags have named so far, so that cards share one string per name.
    QString knownName(QStringView name) {
        constexpr qsizetype kKept = 64;  // past that, tags are labels rather than categories
        // A linear search over at most 64 names. Past the cap, new names are still returned, just
        // not pooled.
        for (const QString& known : names_)
            if (known == name) return known;
        QString added = name.toString();
        if (names_.size() < kKept) names_ << added;
        return added;
    }

    DelimitedReader reader_;
    bool tsvName_;
    HeaderDirectives directives_;
    // Unset until the first data row, then fixed.
    std::optional<QChar> separator_;
    // Set once, by "#columns:", by a header row or by position. While it is unset, directives are
    // still read.
    std::optional<Columns> columns_;
    QStringList names_;
    Deck deck_;
};

}  // namespace

// Each call builds a fresh parser, so no state carries from one text to the next.
Deck ReadTextDeck(QStringView text, bool tsvName) { return TextDeckParser(text, tsvName).run(); }
