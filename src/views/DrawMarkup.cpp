#include "views/DrawMarkup.h"

#include <QList>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "views/MarkupSurface.h"

namespace {

constexpr std::array<MarkupColor, 16> kPalette = {{{0, 0, 0},
                                                   {0, 0, 128},
                                                   {0, 128, 0},
                                                   {0, 128, 128},
                                                   {128, 0, 0},
                                                   {128, 0, 128},
                                                   {128, 128, 0},
                                                   {192, 192, 192},
                                                   {128, 128, 128},
                                                   {0, 0, 255},
                                                   {0, 255, 0},
                                                   {0, 255, 255},
                                                   {255, 0, 0},
                                                   {255, 0, 255},
                                                   {255, 255, 0},
                                                   {255, 255, 255}}};

using Chars = std::u32string;

char32_t at(const Chars& text, std::ptrdiff_t k) { return text[static_cast<size_t>(k)]; }
std::ptrdiff_t length(const Chars& text) { return static_cast<std::ptrdiff_t>(text.size()); }

char32_t lower(char32_t c) { return QChar::toLower(c); }

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The two characters of a colour escape as a whole number: blanks around the digits allowed,
// anything else between them makes it no number.
std::optional<int> colourNumber(char32_t first, char32_t second) {
    const std::array<char32_t, 2> chars{first, second};
    int value = 0;
    int digits = 0;
    bool trailingBlank = false;
    for (char32_t c : chars) {
        if (c == U' ') {
            if (digits > 0) trailingBlank = true;
            continue;
        }
        if (!isDigit(c) || trailingBlank) return std::nullopt;
        value = value * 10 + static_cast<int>(c - U'0');
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

// The three characters of a size escape, in tenths of a point. Blanks are skipped, one decimal
// point is allowed, and reading stops at anything else, so no text can ask for a huge size.
double sizeNumber(const Chars& text, std::ptrdiff_t from) {
    double value = 0;
    double scale = 0;  // 0 before the decimal point, then 0.1, 0.01 ...
    for (std::ptrdiff_t k = from; k < from + 3; ++k) {
        const char32_t c = at(text, k);
        if (c == U' ') continue;
        if (c == U'.' && scale == 0) {
            scale = 0.1;
            continue;
        }
        if (!isDigit(c)) break;
        const int digit = static_cast<int>(c - U'0');
        if (scale == 0) {
            value = value * 10 + digit;
        } else {
            value += digit * scale;
            scale /= 10;
        }
    }
    return value;
}

// The first double quote at or after a position, or -1. The escapes of one text ask from
// positions that never go back, so the answer of the last search usually serves the next one
// too: each stretch of the text is scanned once, and a text full of "&w" without a quote is
// drawn in linear time.
class QuoteFinder {
  public:
    explicit QuoteFinder(const Chars& text) : text_(text) {}

    std::ptrdiff_t next(std::ptrdiff_t from) {
        if (from < from_ || (found_ >= 0 && found_ < from)) {
            from_ = from;
            found_ = -1;
            for (std::ptrdiff_t k = from; k < length(text_); ++k) {
                if (at(text_, k) == U'"') {
                    found_ = k;
                    break;
                }
            }
        }
        return found_;
    }

  private:
    const Chars& text_;
    // No quote lies in from_..found_ - 1 (from_..end when found_ is -1).
    std::ptrdiff_t from_ = std::numeric_limits<std::ptrdiff_t>::max();
    std::ptrdiff_t found_ = -1;
};

struct Markup {
    const Chars& text;
    QuoteFinder quotes;
};

QString piece(char32_t c) { return QString::fromUcs4(&c, 1); }

void printPiece(MarkupSurface& surface, char32_t c) {
    const QString text = piece(c);
    if (surface.TextWidth(text) >= surface.Width() - surface.CurrentX()) surface.newLine();
    surface.print(text);
}

bool isStyleLetter(char32_t c) {
    return c == U'l' || c == U'i' || c == U'u' || c == U't' || c == U'p';
}

void setStyle(MarkupSurface& surface, char32_t letter, std::optional<char32_t> mode) {
    bool current = false;
    switch (letter) {
        case U'l':
            current = surface.FontBold();
            break;
        case U'i':
            current = surface.FontItalic();
            break;
        case U'u':
            current = surface.FontUnderline();
            break;
        case U't':
            current = surface.FontStrikethru();
            break;
        default:
            current = surface.FontTransparent();
            break;
    }
    const bool value = !mode || *mode == U'2' ? !current : *mode == U'1';
    switch (letter) {
        case U'l':
            surface.setFontBold(value);
            break;
        case U'i':
            surface.setFontItalic(value);
            break;
        case U'u':
            surface.setFontUnderline(value);
            break;
        case U't':
            surface.setFontStrikethru(value);
            break;
        default:
            surface.setFontTransparent(value);
            break;
    }
}

// Handles the backslash escape at i; returns the position after it, or the end when the
// text ends inside the escape.
std::ptrdiff_t backslashEscape(MarkupSurface& surface, Markup& markup, std::ptrdiff_t i) {
    const Chars& text = markup.text;
    const std::ptrdiff_t n = length(text);
    if (i + 1 >= n) return n;
    const char32_t letter = lower(at(text, i + 1));
    switch (letter) {
        case U'n':
            surface.newLine();
            return i + 2;
        case U'c': {
            if (i + 3 >= n) return n;
            const std::optional<int> number = colourNumber(at(text, i + 2), at(text, i + 3));
            if (number && *number >= 0 && *number <= 15)
                surface.setForeColor(kPalette[static_cast<size_t>(*number)]);
            return i + 4;
        }
        case U'f': {
            if (i + 2 >= n) return n;
            const char32_t which = lower(at(text, i + 2));
            if (which == U's') {
                surface.setFontName(QStringLiteral("System"));
            } else if (which == U'g') {
                surface.setFontName(QStringLiteral("ＭＳ ゴシック"));
            } else if (which == U'm') {
                surface.setFontName(QStringLiteral("ＭＳ 明朝"));
            } else if (which == U'"') {
                const std::ptrdiff_t close = markup.quotes.next(i + 3);
                if (close < 0) return i + 3;
                surface.setFontName(QString::fromUcs4(text.data() + i + 3, close - i - 3));
                return close + 1;
            }
            return i + 3;
        }
        case U's':
            if (i + 4 >= n) return n;
            surface.setFontSize(sizeNumber(text, i + 2) / 10);
            return i + 5;
        default:
            break;
    }
    if (isStyleLetter(letter)) {
        if (i + 2 < n) {
            const char32_t mode = at(text, i + 2);
            if (mode == U'0' || mode == U'1' || mode == U'2') {
                setStyle(surface, letter, mode);
                return i + 3;
            }
        }
        setStyle(surface, letter, std::nullopt);
        return i + 2;
    }
    printPiece(surface, letter);
    return i + 2;
}

std::ptrdiff_t ampersandEscape(MarkupSurface& surface, Markup& markup, std::ptrdiff_t i) {
    const Chars& text = markup.text;
    const std::ptrdiff_t n = length(text);
    if (i + 1 >= n) return n;
    const char32_t letter = lower(at(text, i + 1));
    if (letter == U'w') {
        const std::ptrdiff_t first = markup.quotes.next(i + 2);
        if (first < 0) return i + 2;
        const std::ptrdiff_t second = markup.quotes.next(first + 1);
        return second < 0 ? first + 1 : second + 1;
    }
    if (letter == U'p') {
        // No surface here shows pictures: the file name is only skipped.
        if (i + 2 >= n) return n;
        if (at(text, i + 2) == U'"') {
            const std::ptrdiff_t close = markup.quotes.next(i + 3);
            return close < 0 ? i + 3 : close + 1;
        }
        return i + 3;
    }
    printPiece(surface, letter);
    return i + 2;
}

// Collects what would be printed; wide enough that no line ever breaks.
class PlainTextSurface : public MarkupSurface {
  public:
    QString text;

    double CurrentX() const override { return 0; }
    double Width() const override { return std::numeric_limits<double>::infinity(); }
    double TextWidth(const QString&) const override { return 0; }
    void print(const QString& piece) override { text += piece; }
    void newLine() override { text += u'\n'; }
    void clear() override {}
    void setForeColor(MarkupColor) override {}
    void setFontName(const QString&) override {}
    void setFontSize(double) override {}
    bool FontBold() const override { return false; }
    void setFontBold(bool) override {}
    bool FontItalic() const override { return false; }
    void setFontItalic(bool) override {}
    bool FontUnderline() const override { return false; }
    void setFontUnderline(bool) override {}
    bool FontStrikethru() const override { return false; }
    void setFontStrikethru(bool) override {}
    bool FontTransparent() const override { return true; }
    void setFontTransparent(bool) override {}
};

}  // namespace

void DrawMarkup(MarkupSurface& surface, const QString& text) {
    // Code points, so that a character outside the basic plane is still one character.
    const QList<uint> codes = text.toUcs4();
    const Chars chars(codes.begin(), codes.end());
    Markup markup{chars, QuoteFinder(chars)};
    std::ptrdiff_t i = 0;
    while (i < length(chars)) {
        const char32_t c = at(chars, i);
        if (c == U'\\') {
            i = backslashEscape(surface, markup, i);
        } else if (c == U'&') {
            i = ampersandEscape(surface, markup, i);
        } else {
            printPiece(surface, c);
            ++i;
        }
    }
}

QString markupPlainText(const QString& text) {
    // Most question texts carry no escape at all (nor a surrogate, which drawing would check).
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\\' || c == u'&' || c.isSurrogate();
    });
    if (plain) return text;
    PlainTextSurface surface;
    DrawMarkup(surface, text);
    return surface.text;
}

MarkupColor markupPaletteColor(int n) {
    if (n < 0 || n >= static_cast<int>(kPalette.size())) return {};
    return kPalette[static_cast<size_t>(n)];
}
