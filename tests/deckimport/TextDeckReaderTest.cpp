#include <gtest/gtest.h>

#include "deckimport/TextDeckReader.h"

namespace {

struct Card {
    QString question, answer, category;
    int importance;
};

std::vector<Card> cardsOf(const Deck& deck) {
    std::vector<Card> cards;
    for (const DeckCard& c : deck.cards)
        cards.push_back({c.question, c.answer, c.category, c.importance});
    return cards;
}

void expectCards(const Deck& deck, const std::vector<Card>& expected) {
    for (const DeckProblem& p : deck.problems) ADD_FAILURE() << p.toText().toStdString();
    const std::vector<Card> got = cardsOf(deck);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].question, expected[i].question);
        EXPECT_EQ(got[i].answer, expected[i].answer);
        EXPECT_EQ(got[i].category, expected[i].category);
        EXPECT_EQ(got[i].importance, expected[i].importance);
    }
}

TEST(TextDeckReaderTest, TheSeparatorComesFromTheDirectiveTheNameOrTheFirstDataLine) {
    const struct {
        QString text;
        bool tsvName;
        std::vector<Card> cards;
    } cases[] = {
        // A comma inside a tab table is text; a tab in the first data line makes it a tab table.
        {"#html:false\nq,1\ta,1\n", false, {{"q,1", "a,1", "", 3}}},
        {"q,1,x\n", false, {{"q", "1", "x", 3}}},
        {"q,1\ta\n", true, {{"q,1", "a", "", 3}}},
        {"#separator:comma\nq\t1,a\n", true, {{"q\t1", "a", "", 3}}},
        {"#separator:semicolon\nq;a\n", false, {{"q", "a", "", 3}}},
        {"#separator:tab\n\"q\ta\"\tb\n", false, {{"q\ta", "b", "", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        expectCards(ReadTextDeck(c.text, c.tsvName), c.cards);
    }
}

TEST(TextDeckReaderTest, AHeaderRowOrAColumnsLineSaysWhichColumnIsWhich) {
    const struct {
        QString text;
        std::vector<Card> cards;
    } cases[] = {
        {"FRONT,Back\nq,a\n", {{"q", "a", "", 3}}},
        {"重要度,答え,問題,分野\n4,a,q,c\n", {{"q", "a", "c", 4}}},
        {" Answer , Question ,Notes\na,q,n\n", {{"q", "a", "", 3}}},
        // Tags give the category where no column does; a category column wins over them.
        {"question,answer,tags\nq,a,  first second\nq2,a2,\n",
         {{"q", "a", "first", 3}, {"q2", "a2", "", 3}}},
        {"#separator:tab\n#columns:Front\tBack\tTags\nq\ta\tt1 t2\n", {{"q", "a", "t1", 3}}},
        {"question,answer,category,tags\nq,a,c,t\n", {{"q", "a", "c", 3}}},
        // A first row that names no question and answer is a card.
        {"front,side\nq,a\n", {{"front", "side", "", 3}, {"q", "a", "", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        expectCards(ReadTextDeck(c.text, false), c.cards);
    }
}

TEST(TextDeckReaderTest, DirectiveColumnsAreSkippedAndPlainTablesHaveCategoryAndImportance) {
    // Columns claimed by directives hold no card text, wherever they stand.
    expectCards(ReadTextDeck(u"#separator:tab\n#guid column:1\n#notetype column:2\n"
                             u"#deck column:3\n#tags column:6\ng\tBasic\tDeck\tq\ta\tt\n",
                             false),
                {{"q", "a", "t", 3}});
    // Without any "#" line, columns 3 and 4 are the category and the importance.
    expectCards(ReadTextDeck(u"q,a,c,5\nq2,a2\n", false),
                {{"q", "a", "c", 5}, {"q2", "a2", "", 3}});
    // With one, a third column is left alone.
    expectCards(ReadTextDeck(u"#html:false\nq,a,extra,9\n", false), {{"q", "a", "", 3}});
}

TEST(TextDeckReaderTest, ProblemsNameTheirLine) {
    const struct {
        QString text;
        QStringList problems;
    } cases[] = {
        {"q,a\nonly\n", {"2行目: 答えの列（2列目）がありません"}},
        {"q,a,c,0\nq,a,c,x\n",
         {"1行目: 重要度 \"0\" は 1～5 の数ではありません",
          "2行目: 重要度 \"x\" は 1～5 の数ではありません"}},
        {"#html:maybe\nq,a\n", {"1行目: #html の値 \"maybe\" は true か false です"}},
        {"#tags column:zero\nq,a\n",
         {"1行目: #tags column の列番号 \"zero\" は 1 以上の数ではありません"}},
        {"q,a\n\n\"open,a\nmore\n", {"3行目: 引用符 \" が閉じていません"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList got;
        for (const DeckProblem& p : ReadTextDeck(c.text, false).problems) got << p.toText();
        EXPECT_EQ(got, c.problems);
    }
}

}  // namespace
