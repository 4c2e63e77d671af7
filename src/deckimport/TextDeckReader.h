#pragma once

#include <QStringView>

#include "deckimport/Deck.h"

// Reads a tab- or comma-separated table of cards, also as the text export of a spaced-repetition
// program writes it ("#" header directives, see HeaderDirectives).
//
// Columns: a header row (the first row, when its fields name the question and the answer
// columns: question/answer/category/importance/tags, front/back, 問題/答え/分野/重要度/タグ, in
// any case) or a "#columns:" line says which is which. Otherwise the question and the answer
// are the first two columns that no "#... column:N" directive claims, and in a table without
// any "#" line columns 3 and 4 are the category and the importance. Where no column gives the
// category, the first tag of the tags column does. An importance is 1..5; empty means 3.
//
// The separator: "#separator:" when given; else tab when `tsvName` or the first data line holds
// a tab; else comma.
Deck ReadTextDeck(QStringView text, bool tsvName);
