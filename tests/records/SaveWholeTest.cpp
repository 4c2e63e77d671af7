/*
 * Checks SaveWhole, which writes a whole byte array to a path and returns an empty QString on
 * success and a non-empty one on failure. Each test gets a fresh temporary folder, and the fixture
 * lists its files so a test can see that no temporary file is left behind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "records/SaveWhole.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

namespace {

class SaveWholeTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files); }
    QTemporaryDir dir;
};

// A replaced file keeps its permissions, and a link keeps pointing at the file it names.
TEST_F(SaveWholeTest, TheReplacementKeepsThePermissionsAndLinks) {
    const QString target = dir.filePath(QStringLiteral("a.SCR"));
    writeFile(target, "old");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, mode));
    const QString link = dir.filePath(QStringLiteral("link.SCR"));
    ASSERT_TRUE(QFile::link(target, link));

    // Saving through the link must write the file it names, not replace the link with a regular
    // file.
    EXPECT_EQ(SaveWhole(link, "new bytes"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), QByteArray("new bytes"));
    // Owner, group and others; the "user" flags only repeat the owner's for this process.
    EXPECT_EQ(QFile::permissions(target) & 0xF0FF, mode);
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("a.SCR"), QStringLiteral("link.SCR")}));
}

TEST_F(SaveWholeTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const QString target = dir.filePath(QStringLiteral("a.SCR"));
    writeFile(target, "old");
    {
        // The limit is held only for this block; the save of 100 bytes under it is expected to
        // return a non-empty error text.
        const FileSizeLimit full(4);
        EXPECT_NE(SaveWhole(target, QByteArray(100, 'x')), QString());
    }
    EXPECT_EQ(readFile(target), QByteArray("old"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("a.SCR")});
}

}  // namespace
