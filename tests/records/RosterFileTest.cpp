#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/FileSizeLimit.h"
#include "records/RosterFile.h"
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
    for (const auto& c : cases) EXPECT_EQ(ParseRoster(c.bytes), c.names) << c.what;
}

TEST(ParseRoster, CutsEachLineToTwentyBytes) {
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

class RosterFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("student.dat");
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(RosterFileTest, MissingFileGivesAnEmptyRoster) {
    EXPECT_TRUE(LoadRosterFile(path).isEmpty());
    EXPECT_TRUE(LoadRosterFile(dir.path()).isEmpty());  // a folder cannot be read
}

TEST_F(RosterFileTest, SavedRosterIsCrLfShiftJisAndReadsBack) {
    const QStringList names = {QStringLiteral("あい"), "bob", "", QStringLiteral("ｱｲ")};
    EXPECT_EQ(SaveRosterFile(path, names), "");
    EXPECT_EQ(readFile(path), QByteArray::fromHex("82a082a20d0a") + "bob\r\n\r\n" +
                                   QByteArray::fromHex("b1b20d0a"));
    EXPECT_EQ(LoadRosterFile(path), names);
}

TEST_F(RosterFileTest, CutLineIsWhatTheNextSaveWrites) {
    writeFile(path, "abcdefghijklmnopqrstuvwxy\r\n");
    const QStringList names = LoadRosterFile(path);
    EXPECT_EQ(SaveRosterFile(path, names), "");
    EXPECT_EQ(readFile(path), "abcdefghijklmnopqrst\r\n");
}

TEST_F(RosterFileTest, EmptyRosterIsAnEmptyFile) {
    writeFile(path, "ann\r\n");
    EXPECT_EQ(SaveRosterFile(path, {}), "");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(RosterFileTest, FailedSaveGivesTheReasonAndKeepsTheOldFile) {
    writeFile(dir.filePath("plain"), "a file, not a folder");
    EXPECT_NE(SaveRosterFile(dir.filePath("plain/student.dat"), {"ann"}), "");

    const QByteArray old = "ann\r\nbob\r\n";
    writeFile(path, old);
    QString reason;
    {
        const FileSizeLimit limit(4);
        reason = SaveRosterFile(path, {"a much longer name", "and another"});
    }
    EXPECT_NE(reason, "");
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"plain", "student.dat"}));
}

}  // namespace
