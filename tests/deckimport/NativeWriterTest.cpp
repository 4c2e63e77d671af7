/*
 * Checks the writer's choice of encoding: Shift-JIS when every character round-trips, otherwise
 * UTF-8 with a byte order mark. Either way, the native reader must return the question unchanged.
 */
#include <gtest/gtest.h>

#include "deckimport/NativeWriter.h"
#include "questionbank/NativeReader.h"

namespace {

// Builds a titled deck with one card that holds the given question and answer.
Deck deckOf(const QString& question, const QString& answer) {
    Deck deck;
    deck.title = QStringLiteral("t");
    deck.cards.push_back({question, answer, {}, 3, 1});
    return deck;
}

TEST(NativeWriterTest, ShiftJisWhenEveryCharacterReadsBackAndUtf8Otherwise) {
    const struct {
        const char16_t* question;
        bool utf8;
    } cases[] = {
        {u"日本の首都", false},
        {u"韓国語 한국어", true},
        // Shift-JIS would write ¥ as 0x5C, which reads back as the markup's backslash.
        {u"¥100", true},
    };
    for (const auto& c : cases) {
        const QString question = QString::fromUtf16(c.question);
        SCOPED_TRACE(question.toStdString());
        const NativeFile file = WriteNativeFile(deckOf(question, QStringLiteral("a")), {});
        EXPECT_EQ(file.utf8, c.utf8);
        EXPECT_EQ(file.bytes.startsWith("\xEF\xBB\xBF"), c.utf8);
        // The same record lines must appear whichever encoding is chosen, with CR LF line ends.
        EXPECT_TRUE(file.bytes.contains("\r\n*QAA\r\n3,0\r\n"));
        QuestionSet set;
        Questions questions;
        ASSERT_TRUE(ReadNativeQuestionFile(file.bytes, set, questions).ok());
        EXPECT_EQ(questions(1).Texts[1], question);
    }
}

}  // namespace
