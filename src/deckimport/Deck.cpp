#include "deckimport/Deck.h"

#include <QSet>

QString DeckProblem::toText() const {
    if (line <= 0) return text;
    if (column <= 0) return QStringLiteral("%1行目: ").arg(line) + text;
    return QStringLiteral("%1行目 %2列: ").arg(line).arg(column) + text;
}

QString Deck::otherCategory() { return QStringLiteral("その他"); }

QStringList Deck::categories() const {
    QSet<QString> used;
    QStringList firstUse;
    bool someWithout = false;
    for (const DeckCard& card : cards) {
        if (card.category.isEmpty()) {
            someWithout = true;
        } else if (!used.contains(card.category)) {
            used.insert(card.category);
            firstUse << card.category;
        }
    }
    if (firstUse.isEmpty()) return {};
    QStringList ordered;
    QSet<QString> placed;
    auto place = [&](const QString& name) {
        if (!placed.contains(name)) {
            placed.insert(name);
            ordered << name;
        }
    };
    for (const QString& name : categoryOrder)
        if (used.contains(name)) place(name);
    for (const QString& name : firstUse) place(name);
    if (someWithout) place(otherCategory());
    return ordered;
}
