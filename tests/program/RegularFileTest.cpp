/*
 * Tests RegularFile::load, which reads a whole file and reports bytes, a status and a reason text.
 * Regular files, read directly, through a link or empty, load with ok() and an empty reason. An
 * absent path or dangling link is Missing. Folders, FIFOs, devices and links to them are
 * Unreadable with no bytes. A size cap turns a larger file into Unreadable, with the size in the
 * reason.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "program/RegularFile.h"
#include "support/TestFiles.h"

namespace {

class RegularFileTest : public ::testing::Test {
  protected:
    // Each test's files live in this temporary directory, which QTemporaryDir removes with the
    // fixture.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(RegularFileTest, ReadsARegularFileWholeAlsoThroughALink) {
    // The contents hold a NUL byte, so the whole length must be read rather than stopping at the
    // first zero.
    writeFile(path("plain"), QByteArray("ab\0cd", 5));
    ASSERT_TRUE(QFile::link(path("plain"), path("link")));
    for (const char* name : {"plain", "link"}) {
        const RegularFile file = RegularFile::load(path(name));
        EXPECT_TRUE(file.ok()) << name;
        EXPECT_EQ(file.bytes, QByteArray("ab\0cd", 5)) << name;
        EXPECT_EQ(file.reason, "") << name;
    }
    writeFile(path("empty"), {});
    EXPECT_TRUE(RegularFile::load(path("empty")).ok());
}

TEST_F(RegularFileTest, MissingIsToldFromUnreadable) {
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    for (const char* name : {"absent", "dangling"}) {
        const RegularFile file = RegularFile::load(path(name));
        EXPECT_EQ(file.status, RegularFile::Status::Missing) << name;
        EXPECT_NE(file.reason, "") << name;
    }
}

// None of these may block or read without end: each is refused at once with a reason.
TEST_F(RegularFileTest, AnythingButARegularFileIsUnreadable) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // Opening a FIFO for reading would wait for a writer, so the refusal has to come from its file
    // type alone.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero")));
    ASSERT_TRUE(QFile::link(path("fifo"), path("fifo-link")));
    for (const char* name : {"folder", "fifo", "zero", "fifo-link"}) {
        const RegularFile file = RegularFile::load(path(name));
        EXPECT_EQ(file.status, RegularFile::Status::Unreadable) << name;
        EXPECT_TRUE(file.bytes.isEmpty()) << name;
        EXPECT_NE(file.reason, "") << name;
    }
}

TEST_F(RegularFileTest, FileAboveTheCapIsUnreadable) {
    writeFile(path("big"), QByteArray(101, 'x'));
    // A cap equal to the file size still loads; only a size above it is refused.
    EXPECT_EQ(RegularFile::load(path("big"), 101).bytes.size(), 101);
    const RegularFile file = RegularFile::load(path("big"), 100);
    EXPECT_EQ(file.status, RegularFile::Status::Unreadable);
    EXPECT_TRUE(file.bytes.isEmpty());
    EXPECT_TRUE(file.reason.contains(QStringLiteral("101"))) << file.reason.toStdString();
}

}  // namespace
