#pragma once

#include <QByteArray>
#include <QStringList>

#include "deckimport/Deck.h"

// A native question file holding a deck, in the canonical layout.
struct NativeFile {
    QByteArray bytes;
    bool utf8 = false;  // false: Shift-JIS (code page 932)
};

// Shift-JIS with CR LF line ends when every character has a code page 932 form; otherwise
// UTF-8 with a byte-order mark (which the reader takes as UTF-8 whatever follows) and CR LF.
// `categories` are deck.categories(), at most 16; the deck holds at most 9999 cards.
NativeFile WriteNativeFile(const Deck& deck, const QStringList& categories);
