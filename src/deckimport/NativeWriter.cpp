#include "deckimport/NativeWriter.h"

#include <QHash>

#include "deckimport/NativeEscape.h"
#include "questionbank/Cp932.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

void addLine(QString& text, const QString& line) {
    text += line;
    text += kLineEnd;
}

QString fileText(const Deck& deck) {
    const QStringList categories = deck.categories();
    QString text;
    text.reserve(static_cast<qsizetype>(deck.cards.size()) * 120 + 256);
    for (const QString& line :
         {QStringLiteral("MNR"), QStringLiteral("0.45"), NativeEscape::titleText(deck.title),
          QStringLiteral("1"), QString::number(deck.cards.size()), QStringLiteral("*PRO"),
          QStringLiteral("Q"), QString(), QString(), QStringLiteral("A"), QString(),
          QStringLiteral("<")})
        addLine(text, line);
    QHash<QString, int> numbers;
    if (!categories.isEmpty()) {
        addLine(text, QStringLiteral("*KID"));
        for (const QString& name : categories) {
            numbers.insert(name, static_cast<int>(numbers.size()) + 1);
            addLine(text, NativeEscape::categoryName(name));
        }
        addLine(text, QStringLiteral("<"));
    }
    const int other = numbers.value(Deck::otherCategory());
    addLine(text, QStringLiteral("*QAA"));
    for (const DeckCard& card : deck.cards) {
        const int kind = card.category.isEmpty() ? other : numbers.value(card.category);
        addLine(text, QStringLiteral("%1,%2").arg(card.importance).arg(kind));
        addLine(text, NativeEscape::questionText(card.question));
        addLine(text, NativeEscape::answerText(card.answer));
        addLine(text, QStringLiteral(";"));
    }
    addLine(text, QStringLiteral("<"));
    return text;
}

}  // namespace

NativeFile WriteNativeFile(const Deck& deck) {
    const QString text = fileText(deck);
    QByteArray shiftJis = Cp932::encode(text);
    if (Cp932::decode(shiftJis) == text) return {shiftJis, false};
    return {QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8(), true};
}
