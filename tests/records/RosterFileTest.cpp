/*
 * Checks the roster helpers. ParseRoster turns file bytes into names: it splits at CR LF, CR or
 * LF, keeps empty names, and cuts each name to 20 Shift-JIS bytes. Valid UTF-8 is read as UTF-8,
 * with each name mapped to what Shift-JIS can hold. LoadRosterFile and SaveRosterFile return an
 * empty string on success and a reason otherwise. A save writes Shift-JIS with CR LF after every
 * name, and a failed save leaves the old file and no extra files behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>

#include "records/RosterFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

namespace {

TEST(ParseRoster, SplitsLinesAtAnyLineEnd) {
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList names;
    } cases[] = {
        {"empty file", "", {}},
        {"CR LF", "ann\r\nbob\r\n", {"ann", "bob"}},
        {"no final line end", "ann\r\nbob", {"ann", "bob"}},
        {"lone LF", "ann\nbob\n", {"ann", "bob"}},
        {"lone CR", "ann\rbob\r", {"ann", "bob"}},
        {"mixed", "ann\rbob\ncid\r\n", {"ann", "bob", "cid"}},
        {"empty names stay", "\r\nann\r\n\r\n", {"", "ann", ""}},
        {"LF CR is two line ends", "ann\n\rbob", {"ann", "", "bob"}},
        {"Shift-JIS", QByteArray::fromHex("82a082a20d0a"), {QStringLiteral("あい")}},
        {"half-width kana", QByteArray::fromHex("b1b20d0a"), {QStringLiteral("ｱｲ")}},
    };
    // Each case gives the whole byte buffer and the exact list of names it must produce.
    for (const auto& c : cases) EXPECT_EQ(ParseRoster(c.bytes), c.names) << c.what;
}

TEST(ParseRoster, CutsEachLineToTwentyBytes) {
    // Eleven two-byte characters make 22 bytes, of which only the first 20, ten characters, fit.
    const QByteArray fullWidth11 = QByteArray::fromHex("82a0").repeated(11);
    const struct {
        const char* what;
        QByteArray line;
        QString name;
    } cases[] = {
        {"25 half-width", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
        {"11 full-width", fullWidth11, QStringLiteral("あ").repeated(10)},
        {"a character across the limit", "abcdefghijklmnopqrs" + QByteArray::fromHex("82a0"),
         "abcdefghijklmnopqrs"},
        {"exactly 20", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRoster(c.line + "\r\nnext\r\n"), QStringList({c.name, "next"})) << c.what;
}

// A roster written on Linux is UTF-8; its names must reach the score file as Shift-JIS can
// hold them, or the student's record is never found again.
TEST(ParseRoster, ReadsValidUtf8AsUtf8AndKeepsNamesAScoreFileCanHold) {
    const QByteArray yamada = QStringLiteral("山田太郎").toUtf8();
    // A character with no Shift-JIS form, and an invalid Shift-JIS byte, both become '?'. A
    // two-byte line that is valid UTF-8 but also valid half-width kana is still read as Shift-JIS.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList names;
    } cases[] = {
        {"UTF-8", yamada + "\nann\n", {QStringLiteral("山田太郎"), "ann"}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" + yamada + "\r\n",
         {QStringLiteral("山田太郎")}},
        {"UTF-8 cut to 20 Shift-JIS bytes",
         QStringLiteral("あ").repeated(11).toUtf8() + "\n",
         {QStringLiteral("あ").repeated(10)}},
        {"UTF-8 wave dash becomes the file's form",
         QStringLiteral("〜").toUtf8() + "\n",
         {QStringLiteral("～")}},
        {"UTF-8 without a Shift-JIS form", QStringLiteral("a😀").toUtf8() + "\n", {"a?"}},
        {"invalid Shift-JIS byte as the score file stores it", "a\xFF\r\n", {"a?"}},
        {"half-width kana that look like UTF-8 stay Shift-JIS",
         QByteArray::fromHex("d0b70d0a"),
         {QStringLiteral("ﾐｷ")}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRoster(c.bytes), c.names) << c.what;
}

class RosterFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A temporary folder that failed to be created aborts the test before any path is used.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("student.dat");
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(RosterFileTest, MissingFileGivesAnEmptyRoster) {
    QStringList names = {"left over"};
    // A missing file is not an error: the reason is empty and leftover names are cleared.
    EXPECT_EQ(LoadRosterFile(path, names), "");
    EXPECT_TRUE(names.isEmpty());
}

// A file that is there but cannot be read must not pass for an empty roster: the next save
// would drop every name it holds. A FIFO must not block the program either.
TEST_F(RosterFileTest, FileThatCannotBeReadGivesTheReason) {
    // A folder in the roster's place and a FIFO are both unreadable as rosters. Each must give a
    // reason and still clear the list, and the FIFO must not block the read.
    ASSERT_TRUE(QDir(dir.path()).mkdir("student.dat"));
    const QString fifo = dir.filePath("fifo.dat");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& unreadable : {path, fifo}) {
        QStringList names = {"left over"};
        EXPECT_NE(LoadRosterFile(unreadable, names), "") << unreadable.toStdString();
        EXPECT_TRUE(names.isEmpty());
    }
}

TEST_F(RosterFileTest, SavedRosterIsCrLfShiftJisAndReadsBack) {
    const QStringList names = {QStringLiteral("あい"), "bob", "", QStringLiteral("ｱｲ")};
    EXPECT_EQ(SaveRosterFile(path, names), "");
    // Every name, the empty one and the last one included, is followed by CR LF.
    EXPECT_EQ(readFile(path), QByteArray::fromHex("82a082a20d0a") + "bob\r\n\r\n" +
                                  QByteArray::fromHex("b1b20d0a"));
    QStringList read;
    EXPECT_EQ(LoadRosterFile(path, read), "");
    EXPECT_EQ(read, names);
}

TEST_F(RosterFileTest, CutLineIsWhatTheNextSaveWrites) {
    writeFile(path, "abcdefghijklmnopqrstuvwxy\r\n");
    QStringList names;
    EXPECT_EQ(LoadRosterFile(path, names), "");
    EXPECT_EQ(SaveRosterFile(path, names), "");
    // After a load and save, only the first 20 bytes of the long line remain in the file.
    EXPECT_EQ(readFile(path), "abcdefghijklmnopqrst\r\n");
}

TEST_F(RosterFileTest, EmptyRosterIsAnEmptyFile) {
    writeFile(path, "ann\r\n");
    // An empty roster still writes a zero-byte file rather than removing it.
    EXPECT_EQ(SaveRosterFile(path, {}), "");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(RosterFileTest, FailedSaveGivesTheReasonAndKeepsTheOldFile) {
    writeFile(dir.filePath("plain"), "a file, not a folder");
    // The parent path is a regular file, so the save cannot create the roster and must report why.
    EXPECT_NE(SaveRosterFile(dir.filePath("plain/student.dat"), {"ann"}), "");

    const QByteArray old = "ann\r\nbob\r\n";
    writeFile(path, old);
    QString reason;
    {
        // limit lives only inside this block and is gone before the file is read back below.
        const FileSizeLimit limit(4);
        reason = SaveRosterFile(path, {"a much longer name", "and another"});
    }
    EXPECT_NE(reason, "");
    EXPECT_EQ(readFile(path), old);
    // Only the two files written by the test remain, so the failed save leaves no temporary file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"plain", "student.dat"}));
}

}  // namespace
