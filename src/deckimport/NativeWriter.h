#pragma once

#include <QByteArray>

#include "deckimport/Deck.h"

// A native question file holding a deck, in the canonical layout.
struct NativeFile {
    QByteArray bytes;
    bool utf8 = false;  // false: Shift-JIS (code page 932)
};

// Shift-JIS with CR LF line ends when every character has a code page 932 form; otherwise
// UTF-8 with a byte-order mark (which the reader takes as UTF-8 whatever follows) and CR LF.
// The deck must hold at most 9999 cards and 16 categories.
NativeFile WriteNativeFile(const Deck& deck);
