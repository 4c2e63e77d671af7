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
    qsizetype size = 256;
    for (const DeckCard& card : deck.cards) size += card.question.size() + card.answer.size() + 24;
    text.reserve(size + size / 16);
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
        // Both numbers are small; QString::number goes through the locale machinery.
        text += QChar(u'0' + card.importance);
        text += u',';
        if (kind >= 10) text += QChar(u'0' + kind / 10);
        text += QChar(u'0' + kind % 10);
        text += kLineEnd;
        addLine(text, NativeEscape::questionText(card.question));
        addLine(text, NativeEscape::answerText(card.answer));
        addLine(text, QStringLiteral(";"));
    }
    addLine(text, QStringLiteral("<"));
    return text;
}

}  // namespace

NativeFile WriteNativeFile(const Deck& deck, const QStringList& categories) {
    const QString text = fileText(deck, categories);
    if (Cp932::roundTrips(text)) return {Cp932::encode(text), false};
    return {QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8(), true};
}
