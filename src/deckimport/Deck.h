#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One card of a deck from another trainer, as plain text: a line break is '\n'.
struct DeckCard {
    QString question;
    QString answer;
    QString category;  // "" when the deck gives it none
    int importance = 3;
    int line = 0;  // where the card starts in the source
};

// Something in the source that keeps it from being converted, with its place.
struct DeckProblem {
    int line = 0;    // 0 when the problem belongs to the whole file
    int column = 0;  // 0 when the source has no columns to speak of (text tables)
    QString text;

    // "12行目: ...", "12行目 5列: ..." or the text alone.
    QString toText() const;
};

// A deck read from another trainer's file, before it becomes a native question file.
struct Deck {
    QString title;
    std::vector<DeckCard> cards;
    // Categories in the order the source gives them (a vocabulary file's lessons); categories
    // not named here follow in the order the cards first use them.
    QStringList categoryOrder;
    std::vector<DeckProblem> problems;

    // The category of a card that has none, once any card has one.
    static QString otherCategory();

    // Every category the cards use, in order, with otherCategory() last when a card has none;
    // empty when no card has a category.
    QStringList categories() const;
};
