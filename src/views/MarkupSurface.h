#pragma once

#include <QString>

#include "views/MarkupColor.h"

// A 2-D text surface that card markup is drawn on. Units are twips; the position and the text
// state (colour, font, size, style flags) persist between calls until someone changes them.
// A value the surface cannot take (an unknown font, an unusable size) leaves the old one.
class MarkupSurface {
  public:
    virtual ~MarkupSurface() = default;

    // Horizontal drawing position, 0 at the left edge.
    virtual double CurrentX() const = 0;
    // The full laid-out width.
    virtual double Width() const = 0;
    // Width `text` would take in the current font.
    virtual double TextWidth(const QString& text) const = 0;

    // Draws at the current position (top of the character cells at the current line) and
    // advances CurrentX by the text's width; never breaks the line.
    virtual void print(const QString& text) = 0;
    // Back to the left edge, down by one line of the current font.
    virtual void newLine() = 0;
    // Fills the surface with its background and puts the position at the top left; the text
    // state stays.
    virtual void clear() = 0;

    virtual void setForeColor(MarkupColor color) = 0;
    virtual void setFontName(const QString& name) = 0;
    // Points; fractions allowed.
    virtual void setFontSize(double points) = 0;

    virtual bool FontBold() const = 0;
    virtual void setFontBold(bool on) = 0;
    virtual bool FontItalic() const = 0;
    virtual void setFontItalic(bool on) = 0;
    virtual bool FontUnderline() const = 0;
    virtual void setFontUnderline(bool on) = 0;
    virtual bool FontStrikethru() const = 0;
    virtual void setFontStrikethru(bool on) = 0;
    // False paints each character's cell in the background colour; true leaves it untouched.
    virtual bool FontTransparent() const = 0;
    virtual void setFontTransparent(bool on) = 0;
};
