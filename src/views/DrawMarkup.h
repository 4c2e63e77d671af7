#pragma once

#include <QString>

#include "views/MarkupColor.h"

class MarkupSurface;

// Draws card markup onto the surface from its current position and in its current text state,
// breaking lines character by character. Never clears or resets the surface; never fails.
void DrawMarkup(MarkupSurface& surface, const QString& text);

// The characters DrawMarkup would print, escapes removed, "\n" as a line feed: what a screen
// reader says for a card.
QString markupPlainText(const QString& text);

// Colour n (0..15) of the colour escape's palette.
MarkupColor markupPaletteColor(int n);
