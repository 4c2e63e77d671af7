/*
 * Checks the text conversions used when writing a native question file. Questions become markup:
 * backslash and & are doubled, a line break becomes \n, a lone ";" is escaped, and other marks
 * stay as they are. Answers change no backslash or &, but |, a leading ? and ; take full-width
 * forms, and a line break becomes a blank.
 */
#include <gtest/gtest.h>

#include "deckimport/NativeEscape.h"

namespace {

TEST(NativeEscapeTest, QuestionTextIsMarkupThatShowsThePlainText) {
    const struct {
        const char16_t* plain;
        const char16_t* line;
    } cases[] = {
        {u"plain 日本", u"plain 日本"},
        {u"C:\\dir", u"C:\\\\dir"},
        {u"R&D", u"R&&D"},
        {u"one\ntwo", u"one\\ntwo"},
        {u"\\n is not a break", u"\\\\n is not a break"},
        {u";", u"\\;"},
        {u"; not alone", u"; not alone"},
        {u"<", u"<"},
        {u"?why", u"?why"},
        {u"a|b", u"a|b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativeEscape::questionText(QString::fromUtf16(c.plain)),
                  QString::fromUtf16(c.line))
            << QString::fromUtf16(c.plain).toStdString();
}

TEST(NativeEscapeTest, AnswerTextKeepsOneAcceptedAnswerAndNoChoices) {
    const struct {
        const char16_t* plain;
        const char16_t* line;
    } cases[] = {
        {u"der Hund", u"der Hund"},
        {u"a|b", u"a｜b"},
        {u"?x", u"？x"},
        {u"x?", u"x?"},
        {u";", u"；"},
        {u"C:\\dir & co", u"C:\\dir & co"},
        {u"two\nlines", u"two lines"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativeEscape::answerText(QString::fromUtf16(c.plain)), QString::fromUtf16(c.line))
            << QString::fromUtf16(c.plain).toStdString();
}

TEST(NativeEscapeTest, TitlesAndCategoriesStayOnOneLine) {
    EXPECT_EQ(NativeEscape::titleText(QStringLiteral("a\nb\r\nc")), QStringLiteral("a b c"));
    // A category name that is only "<" becomes its full-width form, while "<a" is kept as written.
    EXPECT_EQ(NativeEscape::categoryName(QStringLiteral("<")), QStringLiteral("＜"));
    EXPECT_EQ(NativeEscape::categoryName(QStringLiteral("<a")), QStringLiteral("<a"));
}

}  // namespace
