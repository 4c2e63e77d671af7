/*
 * Tests DrawMarkup and markupPlainText against a RecordingMarkupSurface, which records every print
 * together with the text state in force and measures 120 twips a character at 12 points.
 * Parameterised suites cover plain escapes, palette colours, sizes, style flags, fonts and
 * closing-quote searches. Plain tests cover line breaking, state carried between calls, and random
 * markup. Each case struct has a PrintTo overload that shows its markup through listingName, so
 * gtest never writes raw markup into a test listing.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <string>

#include "support/RecordingMarkupSurface.h"
#include "views/DrawMarkup.h"

namespace {

using Print = RecordingMarkupSurface::Print;

constexpr MarkupColor kBlack{0, 0, 0};
constexpr MarkupColor kRed{255, 0, 0};

// A case's markup as test listings show it: letters and digits as they are, every other byte
// as _XX, so that no quote, backslash or semicolon reaches a test runner's command line.
std::string listingName(const char* markup) {
    std::string name;
    for (const char* p = markup; *p; ++p) {
        // isalnum needs a value that fits in unsigned char. Each byte of a multibyte UTF-8
        // character is 0x80 or above, so it is written as three characters, "_XX".
        const auto byte = static_cast<unsigned char>(*p);
        if (std::isalnum(byte)) {
            name += static_cast<char>(byte);
        } else {
            char hex[4];
            // Four chars hold "_", two hex digits and the terminator; a byte never needs more than
            // two digits.
            std::snprintf(hex, sizeof hex, "_%02X", byte);
            name += hex;
        }
    }
    return name;
}

// The surface has infinite width, so no line is ever broken; the result is only the lines made by
// escapes, joined by line feeds.
QString drawn(const QString& markup) {
    RecordingMarkupSurface surface;
    DrawMarkup(surface, markup);
    return surface.text();
}

struct TextCase {
    const char* markup;
    const char* text;  // what is printed, lines joined by a line feed
};

// gtest finds this overload by argument-dependent lookup, because it sits in the same namespace as
// TextCase, and uses it whenever it shows a parameter.
void PrintTo(const TextCase& c, std::ostream* out) { *out << listingName(c.markup); }

class DrawMarkupText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DrawMarkupText, PrintsWhatTheEscapesLeave) {
    const TextCase& c = GetParam();
    // The raw markup is added to the failure message because the parameter's printed name hides it
    // behind _XX codes.
    EXPECT_EQ(drawn(QString::fromUtf8(c.markup)), QString::fromUtf8(c.text)) << c.markup;
}

// A lone escape character at the end prints nothing. A letter after a backslash or ampersand is
// printed in lower case, even a full-width one. Doubling either escape character prints it once.
INSTANTIATE_TEST_SUITE_P(
    Escapes, DrawMarkupText,
    ::testing::Values(
        TextCase{"ab\\ncd", "ab\ncd"}, TextCase{"ab\\Ncd", "ab\ncd"},
        TextCase{"日本\\n語", "日本\n語"}, TextCase{"\\\\", "\\"}, TextCase{"\\Q", "q"},
        TextCase{"&&", "&"}, TextCase{"&B", "b"}, TextCase{"a\\", "a"}, TextCase{"a&", "a"},
        TextCase{"\\Ａ", "ａ"},
        // Colour: the two characters go in every case.
        TextCase{"\\c16X", "X"}, TextCase{"\\c5xY", "Y"}, TextCase{"\\c1", ""}, TextCase{"\\c", ""},
        // Fonts.
        TextCase{"\\fgabc", "abc"}, TextCase{"\\fxY", "Y"}, TextCase{"\\f\"Noto\"Z", "Z"},
        TextCase{"\\f\"abc", "abc"}, TextCase{"\\f", ""}, TextCase{"\\f\"", ""},
        // Sizes take three characters, blanks included.
        TextCase{"\\s120X", "X"}, TextCase{"\\s95 X", "X"}, TextCase{"\\s12", ""},
        // A style letter without 0, 1 or 2 leaves the next character to be drawn.
        TextCase{"\\l3", "3"}, TextCase{"\\lA", "A"}, TextCase{"\\l1太字\\l0", "太字"},
        TextCase{"\\p", ""},
        // Picture and "&w" escapes draw nothing of their own.
        TextCase{"&w12\"text\"X", "X"}, TextCase{"&w\"only", "only"}, TextCase{"&wabc", "abc"},
        TextCase{"&W\"a\"\"b\"", "\"b\""}, TextCase{"&p\"pic.bmp\"X", "X"},
        TextCase{"&p\"picX", "picX"}, TextCase{"&pxY", "Y"}, TextCase{"&p", ""},
        // A character outside the basic plane is one character.
        TextCase{"&𠮷", "𠮷"}));

TEST(DrawMarkup, DrawsOneCharacterAtATime) {
    RecordingMarkupSurface surface;
    // At 12 points each character takes 120 twips, so the third print starts at 240. The surrogate
    // pair is one print because TextWidth counts UCS-4 characters.
    DrawMarkup(surface, QString::fromUtf8("a日𠮷"));
    ASSERT_EQ(surface.prints.size(), 3u);
    EXPECT_EQ(surface.prints[2].text, QString::fromUtf8("𠮷"));
    EXPECT_EQ(surface.prints[2].x, 240);
}

struct ColourCase {
    const char* markup;
    bool set;
    MarkupColor color;  // of the "X" printed last
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << listingName(c.markup); }

class DrawMarkupColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(DrawMarkupColour, ReadsTwoCharactersAsAPaletteNumber) {
    const ColourCase& c = GetParam();
    RecordingMarkupSurface surface;
    // This colour is not among the expected palette values, so it marks cases where the escape
    // must leave the colour alone.
    surface.color = {1, 2, 3};
    DrawMarkup(surface, QString::fromUtf8(c.markup));
    ASSERT_FALSE(surface.prints.empty());
    EXPECT_EQ(surface.prints.back().text, QStringLiteral("X")) << c.markup;
    const MarkupColor expected = c.set ? c.color : MarkupColor{1, 2, 3};
    EXPECT_EQ(surface.prints.back().color, expected) << c.markup;
}

// Exactly two characters form a number from 0 to 15, and one blank may stand on either side of a
// single digit. Two blanks, a letter, a sign, full-width digits or a value above 15 leave the
// colour unchanged.
INSTANTIATE_TEST_SUITE_P(
    Palette, DrawMarkupColour,
    ::testing::Values(ColourCase{"\\c12X", true, kRed}, ColourCase{"\\C12X", true, kRed},
                      ColourCase{"\\c00X", true, kBlack}, ColourCase{"\\c01X", true, {0, 0, 128}},
                      ColourCase{"\\c07X", true, {192, 192, 192}},
                      ColourCase{"\\c15X", true, {255, 255, 255}},
                      ColourCase{"\\c 9X", true, {0, 0, 255}},
                      ColourCase{"\\c9 X", true, {0, 0, 255}}, ColourCase{"\\c16X", false, {}},
                      ColourCase{"\\c99X", false, {}}, ColourCase{"\\c  X", false, {}},
                      ColourCase{"\\c1xX", false, {}}, ColourCase{"\\c-1X", false, {}},
                      ColourCase{"\\c１２X", false, {}}));

TEST(DrawMarkup, RedTextLeavesTheColourItEndsWith) {
    RecordingMarkupSurface surface;
    // The trailing escape prints nothing, yet it still sets the colour, so the surface ends black
    // while the one print stays red.
    DrawMarkup(surface, QString::fromUtf8("\\c12赤\\c00"));
    ASSERT_EQ(surface.prints.size(), 1u);
    EXPECT_EQ(surface.prints[0].color, kRed);
    EXPECT_EQ(surface.color, kBlack);
}

struct SizeCase {
    const char* markup;
    double requested;
    double size;  // in force afterwards
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << listingName(c.markup); }

class DrawMarkupSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DrawMarkupSize, ReadsThreeCharactersAsTenthsOfAPoint) {
    const SizeCase& c = GetParam();
    RecordingMarkupSurface surface;
    DrawMarkup(surface, QString::fromUtf8(c.markup));
    // requestedSizes records every call, refused ones too. A request of 0 or below is logged
    // there, but size keeps its old 12.
    ASSERT_EQ(surface.requestedSizes.size(), 1u) << c.markup;
    EXPECT_DOUBLE_EQ(surface.requestedSizes[0], c.requested) << c.markup;
    EXPECT_DOUBLE_EQ(surface.size, c.size) << c.markup;
}

// Three characters are read as tenths of a point, so "120" gives 12. Blanks drop out: "1 5"
// becomes 15 tenths, which is 1.5. With a point the reading is still divided by ten: "1.5" gives
// 0.15. Reading stops at the first other character: "9e9" keeps only the 9, which gives 0.9.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DrawMarkupSize,
    ::testing::Values(SizeCase{"\\s120", 12, 12}, SizeCase{"\\s095", 9.5, 9.5},
                      SizeCase{"\\s95 ", 9.5, 9.5}, SizeCase{"\\s 95", 9.5, 9.5},
                      SizeCase{"\\s1 5", 1.5, 1.5}, SizeCase{"\\s999", 99.9, 99.9},
                      SizeCase{"\\s001", 0.1, 0.1}, SizeCase{"\\s1.5", 0.15, 0.15},
                      SizeCase{"\\s9.9", 0.99, 0.99}, SizeCase{"\\s1.2.", 0.12, 0.12},
                      // Never an exponent, a sign or anything but digits and one point.
                      SizeCase{"\\s9e9", 0.9, 0.9}, SizeCase{"\\s1e2", 0.1, 0.1},
                      SizeCase{"\\s-50", 0, 12}, SizeCase{"\\s+50", 0, 12},
                      SizeCase{"\\sabc", 0, 12}, SizeCase{"\\s000", 0, 12},
                      SizeCase{"\\s   ", 0, 12}, SizeCase{"\\S240", 24, 24}));

struct StyleCase {
    const char* markup;  // draws "X"
    bool bold;
    bool italic;
    bool underline;
    bool strikethru;
    bool transparent;
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << listingName(c.markup); }

class DrawMarkupStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(DrawMarkupStyle, SetsClearsAndTogglesTheFlags) {
    const StyleCase& c = GetParam();
    // All four style flags start false, and transparent starts true. That is why the \p cases
    // expect false after a toggle.
    RecordingMarkupSurface surface;  // starts regular and transparent
    DrawMarkup(surface, QString::fromUtf8(c.markup));
    ASSERT_EQ(surface.prints.size(), 1u) << c.markup;
    const Print& p = surface.prints[0];
    EXPECT_EQ(p.text, QStringLiteral("X"));
    EXPECT_EQ(p.bold, c.bold) << c.markup;
    EXPECT_EQ(p.italic, c.italic) << c.markup;
    EXPECT_EQ(p.underline, c.underline) << c.markup;
    EXPECT_EQ(p.strikethru, c.strikethru) << c.markup;
    EXPECT_EQ(p.transparent, c.transparent) << c.markup;
}

// After a style letter, 1 sets the flag, 0 clears it, and 2 or any other following character
// toggles it. For \p the flag is transparency.
INSTANTIATE_TEST_SUITE_P(Flags, DrawMarkupStyle,
                         ::testing::Values(StyleCase{"\\l1X", true, false, false, false, true},
                                           StyleCase{"\\L1X", true, false, false, false, true},
                                           StyleCase{"\\l1\\l0X", false, false, false, false, true},
                                           StyleCase{"\\l2X", true, false, false, false, true},
                                           StyleCase{"\\l2\\l2X", false, false, false, false, true},
                                           StyleCase{"\\lX", true, false, false, false, true},
                                           StyleCase{"\\i1X", false, true, false, false, true},
                                           StyleCase{"\\iX", false, true, false, false, true},
                                           StyleCase{"\\u1X", false, false, true, false, true},
                                           StyleCase{"\\u2X", false, false, true, false, true},
                                           StyleCase{"\\t1X", false, false, false, true, true},
                                           StyleCase{"\\tX", false, false, false, true, true},
                                           StyleCase{"\\p0X", false, false, false, false, false},
                                           StyleCase{"\\p1X", false, false, false, false, true},
                                           StyleCase{"\\p2X", false, false, false, false, false},
                                           StyleCase{"\\pX", false, false, false, false, false},
                                           StyleCase{"\\l1\\i1\\u1\\t1\\p0X", true, true, true,
                                                     true, false}));

TEST(DrawMarkup, StyleLetterFollowedByADigitOutOfRangeTogglesAndDrawsTheDigit) {
    RecordingMarkupSurface surface;
    // The 3 is not consumed: the flag toggles to bold and the digit is printed in that state.
    DrawMarkup(surface, QStringLiteral("\\l3"));
    ASSERT_EQ(surface.prints.size(), 1u);
    EXPECT_EQ(surface.prints[0].text, QStringLiteral("3"));
    EXPECT_TRUE(surface.prints[0].bold);
}

struct FontCase {
    const char* markup;
    const char* requested;  // "" when no font is asked for
    const char* font;       // in force afterwards
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << listingName(c.markup); }

class DrawMarkupFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(DrawMarkupFont, NamesTheFont) {
    const FontCase& c = GetParam();
    RecordingMarkupSurface surface;
    DrawMarkup(surface, QString::fromUtf8(c.markup));
    const QString requested = QString::fromUtf8(c.requested);
    // Every setFontName call is logged in requestedFonts, but the surface changes its font only
    // for a name in knownFonts.
    EXPECT_EQ(surface.requestedFonts, requested.isEmpty() ? QStringList() : QStringList{requested})
        << c.markup;
    EXPECT_EQ(surface.font, QString::fromUtf8(c.font)) << c.markup;
}

// A single letter after \f picks a known font, whatever its case; an unknown letter asks for
// nothing. A quote with no closing quote asks for nothing either, and the rest of the text is
// drawn, as the escape cases show.
INSTANTIATE_TEST_SUITE_P(
    Fonts, DrawMarkupFont,
    ::testing::Values(FontCase{"\\fgabc", "ＭＳ ゴシック", "ＭＳ ゴシック"},
                      FontCase{"\\FG", "ＭＳ ゴシック", "ＭＳ ゴシック"},
                      FontCase{"\\fm", "ＭＳ 明朝", "ＭＳ 明朝"},
                      FontCase{"\\fS", "System", "System"},
                      FontCase{"\\f\"System\"", "System", "System"},
                      // Case is kept inside quotes, and a name the surface lacks changes nothing.
                      FontCase{"\\f\"system\"", "system", "ＭＳ Ｐゴシック"},
                      FontCase{"\\f\"No Such Font\"x", "No Such Font", "ＭＳ Ｐゴシック"},
                      FontCase{"\\fx", "", "ＭＳ Ｐゴシック"},
                      FontCase{"\\f\"ＭＳ 明朝", "", "ＭＳ Ｐゴシック"}));

TEST(DrawMarkup, EmptyQuotedFontNameIsAskedForAndRefused) {
    RecordingMarkupSurface surface;
    // The name between the two quotes is empty, yet setFontName is still called with it;
    // knownFonts lacks it, so the font stays.
    DrawMarkup(surface, QStringLiteral("\\f\"\"X"));
    EXPECT_EQ(surface.requestedFonts, QStringList{QString()});
    EXPECT_EQ(surface.text(), QStringLiteral("X"));
}

// Widths here: 120 twips a character at 12 points.
TEST(DrawMarkupBreaking, BreaksBeforeTheCharacterThatWouldNotFit) {
    RecordingMarkupSurface surface(1000);
    // The eighth character spans 840 to 960, under 1000. The ninth would end at 1080, so a new
    // line comes before it.
    DrawMarkup(surface, QStringLiteral("abcdefghijklmnopq"));
    EXPECT_EQ(surface.lines(), (QStringList{QStringLiteral("abcdefgh"), QStringLiteral("ijklmnop"),
                                            QStringLiteral("q")}));
    // Every print must end strictly before the right edge.
    for (const Print& p : surface.prints) EXPECT_LT(p.x + 120, 1000) << p.text.toStdString();
}

TEST(DrawMarkupBreaking, ACharacterThatFitsExactlyGoesToTheNextLine) {
    // The eighth character would end at exactly 960, the width. Reaching the edge counts as not
    // fitting.
    RecordingMarkupSurface surface(960);
    DrawMarkup(surface, QStringLiteral("abcdefgh"));
    EXPECT_EQ(surface.lines(), (QStringList{QStringLiteral("abcdefg"), QStringLiteral("h")}));
}

TEST(DrawMarkupBreaking, ACharacterWiderThanTheSurfaceGetsALineOfItsOwn) {
    RecordingMarkupSurface surface(100);
    // Even at x = 0, 'a' needs 120 of 100, so a new line comes first and leaves an empty first
    // line. The character is then printed anyway, which stops an endless loop of new lines.
    DrawMarkup(surface, QStringLiteral("ab"));
    EXPECT_EQ(surface.lines(), (QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(DrawMarkupBreaking, MeasuresInTheSizeInForceAndAppliesToEscapedCharacters) {
    RecordingMarkupSurface surface(1000);
    // 24 points: 240 twips a character, four to a line; "\\" and "&&" break like text.
    DrawMarkup(surface, QStringLiteral("\\s240abc\\\\&&d"));
    // Four characters end at 960; a fifth would end at 1200, so "&d" goes to the second line.
    EXPECT_EQ(surface.lines(), (QStringList{QStringLiteral("abc\\"), QStringLiteral("&d")}));
}

TEST(DrawMarkupBreaking, EscapesAndStateCarryOverFromThePreviousText) {
    RecordingMarkupSurface surface(1000);
    DrawMarkup(surface, QStringLiteral("\\l1abcdef"));
    DrawMarkup(surface, QStringLiteral("gh\\l0i"));
    // Neither clears: the second text goes on where the first stopped, bold at first.
    EXPECT_EQ(surface.lines(), (QStringList{QStringLiteral("abcdefgh"), QStringLiteral("i")}));
    // Prints 0 to 7 are a to h, so print 7 is 'h' from the second call, still bold from the first.
    // The \l0 clears bold before 'i'.
    EXPECT_TRUE(surface.prints[7].bold);
    EXPECT_FALSE(surface.prints[8].bold);
    EXPECT_EQ(surface.clears, 0);
}

TEST(MarkupPlainText, RemovesEveryEscapeAndKeepsLineBreaks) {
    // Colour, style, &w, &p, font and size escapes all vanish. \n becomes a line feed, doubled
    // escape characters become one, and \Q becomes q.
    EXPECT_EQ(markupPlainText(QString::fromUtf8(
                  "\\c12赤\\c00い\\l1花\\l0\\n&w1\"x\"&p\"a.bmp\"\\fg\\s120\\\\&&\\Q")),
              QString::fromUtf8("赤い花\n\\&q"));
    EXPECT_EQ(markupPlainText(QString()), QString());
}

TEST(MarkupPlainText, PaletteOutsideItsRangeIsBlack) {
    // Palette 12 is the red used above; numbers outside 0 to 15 fall back to black.
    EXPECT_EQ(markupPaletteColor(12), kRed);
    EXPECT_EQ(markupPaletteColor(16), kBlack);
    EXPECT_EQ(markupPaletteColor(-1), kBlack);
}

// Random markup, heavy in escape characters: drawing always ends, always advances, and
// prints exactly what the plain text holds.
TEST(DrawMarkupRobustness, RandomMarkupNeverFailsAndMatchesItsPlainText) {
    // Besides the escape letters, digits, blank, point, e and minus, the alphabet holds a CJK
    // character, a surrogate pair and a raw line feed.
    const std::u16string alphabet = u"\\&\"cfslituwpnNgm0129 .e-x日\xD842\xDFB7\n";
    // A fixed seed makes every run draw the same markup, so a failure can be repeated.
    std::mt19937 random(20261213);
    for (int round = 0; round < 3000; ++round) {
        QString markup;
        const int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k) {
            if (random() % 8 == 0) {
                // Any UTF-16 unit at all, lone surrogates included.
                markup += QChar(static_cast<char16_t>(random() % 0x10000));
            } else {
                markup += QChar(alphabet[random() % alphabet.size()]);
            }
        }
        RecordingMarkupSurface surface;
        DrawMarkup(surface, markup);
        ASSERT_EQ(surface.text(), markupPlainText(markup)) << markup.toStdString();
        // Each print takes at least one unit of markup, so there can never be more prints than
        // units.
        ASSERT_LE(surface.prints.size(), static_cast<size_t>(markup.size()));
        // At width 50 every character breaks its line. Breaking may only add new lines, never drop
        // or split prints, so the count must match the wide surface.
        RecordingMarkupSurface narrow(50);
        DrawMarkup(narrow, markup);
        ASSERT_EQ(narrow.prints.size(), surface.prints.size());
    }
}

// Escapes that search for a closing quote share the quotes of the text: each search must find
// the first quote after its own start, whichever escape searched before it.
struct QuoteCase {
    const char* markup;
    const char* text;
    // An empty string means no font is asked for. Empty names between bars remain entries, because
    // the split keeps empty parts.
    const char* fonts;  // the quoted font names asked for, joined by "|"
};

void PrintTo(const QuoteCase& c, std::ostream* out) { *out << listingName(c.markup); }

class DrawMarkupQuotes : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(DrawMarkupQuotes, EachSearchFindsTheFirstQuoteAfterItsStart) {
    const QuoteCase& c = GetParam();
    RecordingMarkupSurface surface;
    DrawMarkup(surface, QString::fromUtf8(c.markup));
    EXPECT_EQ(surface.text(), QString::fromUtf8(c.text)) << c.markup;
    const QString fonts = QString::fromUtf8(c.fonts);
    EXPECT_EQ(surface.requestedFonts,
              fonts.isEmpty() ? QStringList() : fonts.split(u'|', Qt::KeepEmptyParts))
        << c.markup;
    // Drawing and markupPlainText must agree on where each quoted run ends.
    EXPECT_EQ(markupPlainText(QString::fromUtf8(c.markup)), QString::fromUtf8(c.text));
}

// Trace "&w\"&w\"x\"y": the first &w finds the quote right after itself and the closing quote
// after the second &w. That consumes "\"&w\"" and leaves x"y to be drawn.
INSTANTIATE_TEST_SUITE_P(
    SharedQuotes, DrawMarkupQuotes,
    ::testing::Values(QuoteCase{"&w&w&w", "", ""}, QuoteCase{"a&w&wb", "ab", ""},
                      QuoteCase{"&w&w\"a\"b", "b", ""}, QuoteCase{"&wx&w\"y", "y", ""},
                      QuoteCase{"&w\"&w\"x\"y", "x\"y", ""}, QuoteCase{"&w&w&w\"x\"&w\"y", "y", ""},
                      QuoteCase{"&w\"\"&w\"\"z", "z", ""}, QuoteCase{"&w\"a\\f\"b\"c", "b\"c", ""},
                      QuoteCase{"\\f\"&w1\"a\"b", "a\"b", "&w1"},
                      QuoteCase{"\\f\"x&w\"y\"", "y\"", "x&w"},
                      QuoteCase{"\\f\"abc&w\"d\"e", "d\"e", "abc&w"},
                      QuoteCase{"\\f\"a\"\\f\"b\"&w\"c", "c", "a|b"},
                      QuoteCase{"\\f\"a&w\"b", "b", "a&w"}, QuoteCase{"&p\"a&w\"b\"c", "b\"c", ""},
                      QuoteCase{"&w&p\"a\"b\"c", "b\"c", ""}, QuoteCase{"&p\"&w\"&w\"x", "x", ""},
                      QuoteCase{"&w日\"本\"語&w\"", "語", ""}));

// Thousands of "&w" without a quote are consumed two characters each; once a quote follows
// them, the first "&w" finds it and swallows everything up to its closing quote.
TEST(DrawMarkupQuotes, ManyUnclosedEscapesBeforeAFarQuote) {
    const QString many = QStringLiteral("&w").repeated(5000);
    // All 5000 escapes are consumed two characters at a time, leaving only "x".
    EXPECT_EQ(markupPlainText(many + QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(markupPlainText(many + QStringLiteral("\"a\"b")), QStringLiteral("b"));
    // With no closing quote, the escapes and the lone quote go and "a" is kept, as "&w\"only"
    // shows among the escape cases.
    EXPECT_EQ(markupPlainText(QStringLiteral("x") + many + QStringLiteral("\"a")),
              QStringLiteral("xa"));
}

}  // namespace
