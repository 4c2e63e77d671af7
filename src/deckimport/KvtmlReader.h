#pragma once

#include <QByteArray>

#include "deckimport/Deck.h"

// Reads a KVTML 2 vocabulary file (the XML of KDE's vocabulary trainers): each entry's
// translation 0 is the question and translation 1 the answer, the title comes from
// <information><title>, and each lesson (a <container> under <lessons>, nested ones named
// "outer/inner") that holds entries becomes a category. An entry in several lessons takes the
// first. Problems carry their line and column.
Deck ReadKvtmlDeck(const QByteArray& bytes);
