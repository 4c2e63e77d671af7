/*
 * Drives ReadQuestionFile against files written into a fresh temporary folder and checks what it
 * leaves in ProgramState and what it asks of the FakeUiHost. Native files come from the shared
 * test helpers or from the fixture folder, and five-choice files are built byte by byte by
 * fiveChoiceFile. Every test loads through load(), which sets the file name and path before the
 * call. Because the host records messages and the busy state, each test can check that busy is
 * back at zero and that exactly the expected messages were shown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "program/ProgramState.h"
#include "questionbank/Cp932.h"
#include "records/ScoreFile.h"
#include "shell/ReadQuestionFile.h"
#include "support/FakeUiHost.h"
#include "support/TestFiles.h"

namespace {

// Folder of ready-made native files, each broken in the way its name describes; the broken-file
// test copies them into the temporary folder before loading.
const QString kFixtures = QStringLiteral(MNEMORA_TEST_DATA "/native/");

// A five-choice file: eight genre blocks, then `counts` records of filler text.
QByteArray fiveChoiceFile(const std::array<int, 8>& counts) {
    // Eight 256-byte blocks come first: each has bytes 0 to 15 set to 0xA0 and its count stored
    // low byte first at bytes 18 and 19. One 256-byte record per counted question follows, so {2,
    // 0, 1, 0, 0, 0, 0, 0} gives 8 × 256 + 3 × 256 = 2816 bytes.
    QByteArray bytes;
    int total = 0;
    for (int count : counts) {
        QByteArray block(256, '\0');
        block.replace(0, 16, QByteArray(16, '\xA0'));
        block[18] = static_cast<char>(count & 0xFF);
        block[19] = static_cast<char>(count >> 8);
        bytes += block;
        total += count;
    }
    for (int i = 0; i < total; ++i) {
        QByteArray record(256, '\xA0');
        record.replace(0, 2, "Q?");
        // Flips the top bit of every byte, so the 0xA0 filler becomes 0x20 and the leading "Q?"
        // gets its top bit set.
        for (char& c : record) c = static_cast<char>(c ^ 0x80);
        bytes += record;
    }
    return bytes;
}

class ReadQuestionFileTest : public ::testing::Test {
  protected:
    // Stops the test before any load when the temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // ReadQuestionFile takes its file from state.QuestionSet, so both name and full path are set
    // first; state and host persist across calls within one test.
    void load(const QString& name) {
        state.QuestionSet.FileName = name;
        state.QuestionSet.FilePath = dir.filePath(name);
        ReadQuestionFile(state, host);
    }
    QTemporaryDir dir;
    ProgramState state;
    FakeUiHost host;
};

TEST_F(ReadQuestionFileTest, NativeFileKeepsItsCapacityAndCountsCategoryZero) {
    writeFile(dir.filePath(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("t"), 3));
    load(QStringLiteral("a.mnr"));
    EXPECT_EQ(state.LoadStatus, 1);
    EXPECT_TRUE(state.SetLoaded);
    EXPECT_EQ(state.QuestionSet.QCount, 3);
    // A native load keeps the upper bound of 9999 even though only three questions are filled.
    EXPECT_EQ(state.Questions.upperBound(), 9999);
    EXPECT_EQ(state.Questions(2).Kind, 0);
    EXPECT_EQ(state.Questions(2).Tei, 5);
    // This entry, which the test name ties to category zero, counts all three questions, each at
    // Tei 5 as question 2 shows.
    EXPECT_EQ(state.QuestionSet.MatchTable[3][0][5], 3);
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ReadQuestionFileTest, CapitalFiveChoiceExtensionPicksTheFiveChoiceReader) {
    writeFile(dir.filePath(QStringLiteral("q.5TQ")), fiveChoiceFile({2, 0, 1, 0, 0, 0, 0, 0}));
    load(QStringLiteral("q.5TQ"));
    EXPECT_EQ(state.LoadStatus, 1);
    // A five-choice load sizes the array to the record count: 2 + 1 = 3.
    EXPECT_EQ(state.Questions.upperBound(), 3);
    EXPECT_EQ(state.QuestionSet.Title, QStringLiteral("ごたく問題データ q.5TQ"));
    EXPECT_EQ(state.QuestionSet.MatchTable[3][3][5], 1);
}

TEST_F(ReadQuestionFileTest, LoadStatusIsOneAlsoWhenAScoreFileWasFound) {
    writeFile(dir.filePath(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("t"), 2));
    load(QStringLiteral("a.mnr"));
    state.Questions(1).Tei = 9;
    // Saves Tei 9 to the score file beside a.mnr; the second load must read it back and still
    // report LoadStatus 1.
    ASSERT_TRUE(WriteScores(state, host));
    load(QStringLiteral("a.mnr"));
    EXPECT_EQ(state.LoadStatus, 1);
    EXPECT_EQ(state.Questions(1).Tei, 9);
}

TEST_F(ReadQuestionFileTest, SecondLoadClearsTheQuestionFrameOfTheFirst) {
    const QString native = QStringLiteral(
        "MNR\r\n0.45\r\nframe\r\n1\r\n1\r\n*PRO\r\nQ\r\n<b>\r\n</"
        "b>\r\n<\r\n*QAA\r\n3,0\r\nq\r\na\r\n;\r\n<\r\n");
    // Stored in code page 932 like a real native file; its *PRO section gives ProText[1][0] the
    // line "<b>".
    writeFile(dir.filePath(QStringLiteral("f.mnr")), Cp932::encode(native));
    writeFile(dir.filePath(QStringLiteral("g.5tq")), fiveChoiceFile({1, 0, 0, 0, 0, 0, 0, 0}));
    load(QStringLiteral("f.mnr"));
    ASSERT_EQ(state.QuestionSet.ProText[1][0], QStringLiteral("<b>"));
    // Loading a five-choice file afterwards must empty both texts and the kind left by the first
    // file.
    load(QStringLiteral("g.5tq"));
    EXPECT_EQ(state.LoadStatus, 1);
    EXPECT_TRUE(state.QuestionSet.ProText[1][0].isEmpty());
    EXPECT_TRUE(state.QuestionSet.ProText[1][1].isEmpty());
    EXPECT_EQ(state.QuestionSet.ProKind[1], 0);
}

// Every broken file gives one failure message, leaves LoadStatus 0 and changes no file:
// neither itself nor anything beside it.
TEST_F(ReadQuestionFileTest, BrokenFilesFailWithOneMessageAndTouchNothing) {
    const char* const fixtures[] = {
        "category_above_kind_count.mnr",
        "category_empty.mnr",
        "category_negative.mnr",
        "category_not_a_number.mnr",
        "empty_file.mnr",
        "ends_after_line_5.mnr",
        "ends_inside_header.mnr",
        "ends_inside_kid_section.mnr",
        "ends_inside_pro_section.mnr",
        "ends_inside_qaa_section.mnr",
        "ends_inside_question.mnr",
        "fifth_text_line.mnr",
        "format_code_beyond_16_bits.mnr",
        "format_code_not_a_number.mnr",
        "importance_0.mnr",
        "importance_above_5.mnr",
        "importance_beyond_16_bits.mnr",
        "importance_empty.mnr",
        "importance_not_a_number.mnr",
        "importance_rounds_to_6.mnr",
        "later_shorter_kid_section.mnr",
        "no_qaa_section.mnr",
        "question_count_below_16_bits.mnr",
        "question_count_beyond_16_bits.mnr",
        "version_beyond_16_bits.mnr",
    };
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        const QString name = QString::fromLatin1(fixture);
        // Fails here if a fixture is absent, so a missing copy cannot pass as a broken file.
        ASSERT_TRUE(QFileInfo::exists(kFixtures + name));
        const QByteArray original = readFile(kFixtures + name);
        writeFile(dir.filePath(name), original);
        // The host lives for the whole test, so each fixture starts with no recorded messages.
        host.messages.clear();

        load(name);
        EXPECT_EQ(state.LoadStatus, 0);
        EXPECT_EQ(host.busyDepth, 0);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(
            host.messages[0].text.startsWith(QStringLiteral("読み込みに失敗しました。\n(")));
        EXPECT_EQ(host.messages[0].title, QStringLiteral("Mnemora Win"));
        // The copy must be byte for byte unchanged and remain the only file in the folder, so no
        // score file or other file was made beside it.
        EXPECT_EQ(readFile(dir.filePath(name)), original);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
        // Removed so that the next fixture's listing again holds only itself.
        QFile::remove(dir.filePath(name));
    }
}

TEST_F(ReadQuestionFileTest, RefusalsShowTheirOwnTextOrNothing) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;  // nullptr: no message at all
    };
    // short.5tq lacks the last byte of its one record (2303 bytes instead of 2304) and must fail
    // with empty parentheses; text.mnr must be refused without any message.
    const Case cases[] = {
        {"html.mnr", "mnrH\r\n0.45\r\n",
         "この問題ファイルはインターネットエクスプローラがインストールされていないと扱えません"},
        {"newer.mnr", "MNR\r\n0.46\r\nt\r\n1\r\n0\r\n",
         "この問題ファイルは新しいバージョンの「Mnemora」でないと扱えません"},
        {"text.mnr", "hello\r\n", nullptr},
        {"short.5tq", fiveChoiceFile({1, 0, 0, 0, 0, 0, 0, 0}).chopped(1),
         "読み込みに失敗しました。\n()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.filePath(QString::fromLatin1(c.name)), c.bytes);
        host.messages.clear();
        load(QString::fromLatin1(c.name));
        EXPECT_EQ(state.LoadStatus, 0);
        EXPECT_EQ(host.busyDepth, 0);
        if (c.message) {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
    }
}

// A FIFO or a device named like a question file must not hang the program in open() or read().
TEST_F(ReadQuestionFileTest, OnlyRegularFilesAreRead) {
    // A FIFO, a symbolic link to /dev/zero and a folder, each with a question file extension, must
    // all fail as files that cannot be opened, naming their path.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.mnr"))).constData(), 0600),
              0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.5tq"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mnr")));
    for (const char* name : {"fifo.mnr", "zero.5tq", "folder.mnr"}) {
        SCOPED_TRACE(name);
        host.messages.clear();
        load(QString::fromLatin1(name));
        EXPECT_EQ(state.LoadStatus, 0);
        EXPECT_EQ(host.busyDepth, 0);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].text.startsWith(
            QStringLiteral("読み込みに失敗しました。\n(ファイルを開けません: ") +
            dir.filePath(QString::fromLatin1(name))))
            << host.messages[0].text.toStdString();
    }
}

TEST_F(ReadQuestionFileTest, MissingFileNamesItsPath) {
    load(QStringLiteral("absent.mnr"));
    EXPECT_EQ(state.LoadStatus, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains(dir.filePath(QStringLiteral("absent.mnr"))));
    // A failed load must not create a score file beside the missing one.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("absent.SCR"))));
}

}  // namespace
