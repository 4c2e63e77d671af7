/*
 * Runs the deck importer on each fixture file and checks the result in two ways: the counts the
 * importer reports, and what the program's own native reader finds in the written file. Together,
 * the kConverted and kRefused tables must name every file in the fixture folder, which a separate
 * test enforces. Further tests cover refusing to replace a name in use, including a dangling
 * symbolic link, a missing output folder, a deck over the card limit and a missing source, each
 * with the exact Japanese message the importer returns.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "deckimport/DeckImport.h"
#include "questionbank/NativeReader.h"
#include "support/TestFiles.h"

namespace {

// MNEMORA_TEST_DATA must expand to a string literal, because it is joined to the folder name by
// literal concatenation.
const QString kFixtures = QStringLiteral(MNEMORA_TEST_DATA "/import/");

// One expected question. imp and kind are compared with the reader's Imp and Kind; kind is 0 in
// every deck that has no categories.
struct Card {
    int imp, kind;
    const char16_t* question;  // the line in the written file
    const char16_t* answer;
};

// categories lists the expected kind names in order. utf8 says whether the written file must start
// with the UTF-8 byte order mark.
struct ImportCase {
    const char* file;
    const char16_t* title;
    QStringList categories;
    std::vector<Card> cards;
    bool utf8;
};

// Each fixture that converts, with what the program's reader then finds in the file.
const ImportCase kConverted[] = {
    {"lessons.kvtml",
     u"ドイツ語の基本",
     {"動物", "動物/ネコ科", "記号", "その他"},
     {{3, 1, u"犬", u"der Hund"},
      {3, 2, u"猫", u"die Katze｜die Mieze"},
      {3, 3, u"\\\\ と && の記号", u"？Backslash"},
      {3, 3, u"\\;", u"Semikolon"},
      {3, 4, u"ありがとう", u"danke"}},
     false},
    {"no_lessons.kvtml", u"Farben", {}, {{3, 0, u"赤", u"rot"}, {3, 0, u"青", u"blau"}}, false},
    {"anki_export.txt",
     u"英単語::基本",
     {"fruit", "verbs", "その他"},
     {{3, 1, u"apple", u"りんご 林檎"},
      {3, 3, u"say \"hi\"", u"<挨拶> & 会釈"},
      {3, 2, u"two lines", u"a｜b"}},
     false},
    {"header_row.csv",
     u"header_row",
     {"地理", "文法", "記号", "その他"},
     {{5, 1, u"Paris, France", u"パリ"},
      {3, 4, u"line one\\nline two", u"二行"},
      {1, 2, u"?question", u"？答え"},
      {2, 3, u"\\\\ && ;", u"；"}},
     false},
    {"columns_directive.csv", u"columns_directive", {}, {{3, 0, u"correct", u"「正しい」"}}, false},
    {"non_cp932.tsv",
     u"non_cp932",
     {},
     {{3, 0, u"apple", u"りんご"}, {3, 0, u"snowman", u"☃ 雪だるま"}},
     true},
    {"pipe_separator.txt", u"pipe_separator", {}, {{3, 0, u"q", u"a"}}, false},
    {"plain.csv", u"plain", {}, {{3, 0, u"Haus", u"家"}}, false},
    {"shift_jis.csv", u"shift_jis", {}, {{3, 0, u"日本", u"東京"}}, false},
};

// problems must match the importer's list exactly, in the same order.
struct RefusedCase {
    const char* file;
    QStringList problems;
};

const RefusedCase kRefused[] = {
    {"seventeen_lessons.kvtml",
     {"分野が 17 あります。16 までです（17 番目からの分野: Lektion 17）"}},
    {"malformed.kvtml", {"6行目 46列: XML の書き方が正しくありません"}},
    {"missing_translation.kvtml",
     {"4行目 18列: 単語 0 に訳 1 がありません（訳 0 が問題、訳 1 が答えです）"}},
    {"bad_importance.csv", {"2行目: 重要度 \"9\" は 1～5 の数ではありません"}},
    {"unclosed_quote.csv", {"2行目: 引用符 \" が閉じていません"}},
    {"unknown_separator.txt",
     {"1行目: 区切り文字 \"nonsense\" はわかりません（tab、comma、semicolon、space、pipe、colon "
      "のどれか）"}},
};

// QFile::encodeName gives the path in the local file-system encoding, which is the form ImportDeck
// takes for its first and third arguments.
QByteArray native(const QString& path) { return QFile::encodeName(path); }

TEST(DeckImportTest, EachFixtureConvertsIntoAFileTheReaderLoads) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ImportCase& c : kConverted) {
        SCOPED_TRACE(c.file);
        const QString source = kFixtures + QString::fromUtf8(c.file);
        const QString out = dir.filePath(QString::fromUtf8(c.file) + QStringLiteral(".mnr"));
        const DeckImportResult result = ImportDeck(native(source), source, native(out));
        // On failure, the streamed text shows the importer's problems and its output problem.
        ASSERT_TRUE(result.written)
            << result.problems.join(u'\n').toStdString() << result.outProblem.toStdString();
        EXPECT_EQ(result.cards, static_cast<int>(c.cards.size()));
        EXPECT_EQ(result.categories, c.categories.size());
        EXPECT_EQ(result.utf8, c.utf8);

        const QByteArray bytes = readFile(out);
        // The byte order mark must be present exactly when the importer reports UTF-8.
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.utf8);
        QuestionSet set;
        Questions questions;
        ASSERT_TRUE(ReadNativeQuestionFile(bytes, set, questions).ok());
        EXPECT_EQ(set.Title, QString::fromUtf16(c.title));
        ASSERT_EQ(set.KindCount, c.categories.size());
        // Kind names and questions are numbered from 1, so number k matches entry k - 1 of the
        // table.
        for (int k = 1; k <= set.KindCount; ++k)
            EXPECT_EQ(set.KindName[static_cast<size_t>(k)], c.categories[k - 1]);
        ASSERT_EQ(set.QCount, static_cast<int>(c.cards.size()));
        for (int q = 1; q <= set.QCount; ++q) {
            SCOPED_TRACE(q);
            const Card& card = c.cards[static_cast<size_t>(q - 1)];
            EXPECT_EQ(questions(q).Imp, card.imp);
            EXPECT_EQ(questions(q).Kind, card.kind);
            // Texts[1] holds the question and Texts[2] the answer.
            EXPECT_EQ(questions(q).Texts[1], QString::fromUtf16(card.question));
            EXPECT_EQ(questions(q).Texts[2], QString::fromUtf16(card.answer));
        }
    }
}

TEST(DeckImportTest, EachBrokenFixtureIsRefusedWithItsPlaceAndWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.file);
        const QString source = kFixtures + QString::fromUtf8(c.file);
        // Every case uses the same output name, so the exists check fails if any refusal leaves a
        // file behind.
        const QString out = dir.filePath(QStringLiteral("out.mnr"));
        const DeckImportResult result = ImportDeck(native(source), source, native(out));
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.problems, c.problems);
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(DeckImportTest, EveryFixtureIsInOneOfTheTables) {
    QStringList listed;
    for (const ImportCase& c : kConverted) listed << QString::fromUtf8(c.file);
    for (const RefusedCase& c : kRefused) listed << QString::fromUtf8(c.file);
    listed.sort();
    // Both lists are sorted by name, so a fixture added without a table row, or a row without its
    // file, fails here.
    EXPECT_EQ(QDir(kFixtures).entryList(QDir::Files, QDir::Name), listed);
}

TEST(DeckImportTest, AnExistingFileIsNeverReplaced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("lesson.mnr"));
    writeFile(out, "mine");
    const QString source = kFixtures + QStringLiteral("plain.csv");
    const DeckImportResult result = ImportDeck(native(source), source, native(out));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.outProblem, QStringLiteral("ファイルがすでにあります。上書きはしません"));
    // The existing file must keep its own bytes.
    EXPECT_EQ(readFile(out), QByteArray("mine"));
    // A dangling symbolic link is a name in use as well: writing through it would create its
    // target somewhere else.
    const QString link = dir.filePath(QStringLiteral("link.mnr"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere.mnr")), link));
    EXPECT_FALSE(ImportDeck(native(source), source, native(link)).written);
    // The link's missing target must still not exist after the attempt.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nowhere.mnr"))));
}

TEST(DeckImportTest, AMissingFolderForTheOutputIsToldInJapanese) {
    const QString source = kFixtures + QStringLiteral("plain.csv");
    const DeckImportResult result =
        ImportDeck(native(source), source, "/no/such/folder/lesson.mnr");
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.outProblem, QStringLiteral("書き出し先のフォルダーがありません"));
}

TEST(DeckImportTest, MoreThan9999CardsAreRefusedWithTheCount) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray table;
    // Writes 10000 one-line tab rows, one more than the limit the message names.
    for (int i = 0; i < 10000; ++i) table += "q" + QByteArray::number(i) + "\ta\n";
    const QString source = dir.filePath(QStringLiteral("big.tsv"));
    writeFile(source, table);
    const QString out = dir.filePath(QStringLiteral("big.mnr"));
    const DeckImportResult result = ImportDeck(native(source), source, native(out));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.problems,
              QStringList{QStringLiteral(
                  "問題が 10000 問あります。1つの問題ファイルには 9999 問までです")});
    EXPECT_FALSE(QFile::exists(out));
}

TEST(DeckImportTest, AMissingSourceSaysWhyInJapanese) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DeckImportResult result =
        ImportDeck("/no/such/deck.tsv", QStringLiteral("/no/such/deck.tsv"),
                   native(dir.filePath(QStringLiteral("out.mnr"))));
    // Only problems is checked; the text in parentheses says why the source could not be opened.
    EXPECT_EQ(result.problems,
              QStringList{QStringLiteral("ファイルを開けません（ファイルがありません）")});
}

}  // namespace
