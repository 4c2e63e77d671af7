#include "deckimport/NativeWriter.h"

#include "deckimport/NativeEscape.h"
#include "questionbank/Cp932.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

void addLine(QString& text, const QString& line) {
    text += line;
    text += kLineEnd;
}

QString fileText(const Deck& deck, const QStringList& categories) {
    QString text;
    qsizetype size = 256 + deck.title.size();
    for (const QString& name : categories) size += name.size() + 2;
    for (const DeckCard& card : deck.cards)
        size += 2 * card.question.size() + card.answer.size() + 16;  // as the loop below takes
    text.reserve(size);
    for (const QString& line :
         {QStringLiteral("MNR"), QStringLiteral("0.45"), NativeEscape::titleText(deck.title),
          QStringLiteral("1"), QString::number(deck.cards.size()), QStringLiteral("*PRO"),
          QStringLiteral("Q"), QString(), QString(), QStringLiteral("A"), QString(),
          QStringLiteral("<")})
        addLine(text, line);
    if (!categories.isEmpty()) {
        addLine(text, QStringLiteral("*KID"));
        for (const QString& name : categories) addLine(text, NativeEscape::categoryName(name));
        addLine(text, QStringLiteral("<"));
    }
    // At most 16 names: a walk over them costs less than hashing each card's category.
    const auto kindOf = [&categories](const QString& name) {
        return static_cast<int>(categories.indexOf(name.isEmpty() ? Deck::otherCategory() : name)) +
               1;
    };
    addLine(text, QStringLiteral("*QAA"));
    for (const DeckCard& card : deck.cards) {
        const int kind = kindOf(card.category);
        // Room for the card's lines in one step, then written in place: a question character
        // takes at most two, an answer character one, the numbers and line ends at most 13.
        const qsizetype at = text.size();
        text.resize(at + 16 + 2 * card.question.size() + card.answer.size());
        auto* const begin = reinterpret_cast<char16_t*>(text.data());
        char16_t* out = begin + at;
        const auto lineEnd = [&out] {
            *out++ = u'\r';
            *out++ = u'\n';
        };
        // Both numbers are small; QString::number goes through the locale machinery.
        *out++ = static_cast<char16_t>(u'0' + card.importance);
        *out++ = u',';
        if (kind >= 10) *out++ = static_cast<char16_t>(u'0' + kind / 10);
        *out++ = static_cast<char16_t>(u'0' + kind % 10);
        lineEnd();
        out = NativeEscape::writeQuestionText(out, card.question);
        lineEnd();
        out = NativeEscape::writeAnswerText(out, card.answer);
        lineEnd();
        *out++ = u';';
        lineEnd();
        text.truncate(out - begin);
    }
    addLine(text, QStringLiteral("<"));
    return text;
}

}  // namespace

NativeFile WriteNativeFile(const Deck& deck, const QStringList& categories) {
    const QString text = fileText(deck, categories);
    if (std::optional<QByteArray> shiftJis = Cp932::encodeIfRoundTrips(text))
        return {*std::move(shiftJis), false};
    return {QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8(), true};
}
