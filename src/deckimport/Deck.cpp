/*
 * Formats an import problem with its place, and lists the categories a deck's cards use, with the
 * deck's declared order first and the catch-all category last.
 */
#include "deckimport/Deck.h"

#include <QSet>

QString DeckProblem::toText() const {
    if (line <= 0) return text;
    if (column <= 0) return QStringLiteral("%1行目: ").arg(line) + text;
    return QStringLiteral("%1行目 %2列: ").arg(line).arg(column) + text;
}

QString Deck::otherCategory() { return QStringLiteral("その他"); }

QStringList Deck::categories() const {
    // Few names as a rule: a walk over them beats hashing every card's category; past a few
    // dozen (tags as categories) a set takes over.
    constexpr qsizetype kWalked = 32;
    QSet<QString> used;
    QStringList firstUse;
    bool someWithout = false;
    for (const DeckCard& card : cards) {
        if (card.category.isEmpty()) {
            someWithout = true;
            continue;
        }
        // Up to 33 names the list is searched. When the 33rd distinct name is appended, the set is
        // filled with all 33, and after that each new name goes into the set and only the set is
        // searched.
        const bool known = firstUse.size() <= kWalked ? firstUse.contains(card.category)
                                                      : used.contains(card.category);
        if (known) continue;
        firstUse << card.category;
        if (firstUse.size() == kWalked + 1)
            used = QSet<QString>(firstUse.begin(), firstUse.end());
        else if (firstUse.size() > kWalked)
            used.insert(card.category);
    }
    if (firstUse.isEmpty()) return {};
    QStringList ordered;
    // categoryOrder may repeat a name or name one no card uses; each used name is kept once.
    for (const QString& name : categoryOrder)
        if (firstUse.contains(name) && !ordered.contains(name)) ordered << name;
    if (ordered.isEmpty()) {
        ordered = firstUse;
    } else {
        const QSet<QString> placed(ordered.begin(), ordered.end());
        for (const QString& name : firstUse)
            if (!placed.contains(name)) ordered << name;
    }
    // The catch-all goes last unless a card already uses that name, so it never appears twice.
    if (someWithout && !ordered.contains(otherCategory())) ordered << otherCategory();
    return ordered;
}
