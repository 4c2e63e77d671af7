/*
 * Runs the `--import` command-line option through RunCommandLineOption and checks its reply (exit
 * code, stdout, stderr) and the files it leaves behind. Each test makes its own QTemporaryDir for
 * the output, so what one case writes never meets another. The cases cover one known conversion
 * whose output is checked at once, a sweep over every fixture in the import folder, refusal to
 * overwrite, a source whose name exists only as raw bytes, and wrong argument counts. Status 0
 * means written and checked, 1 means a problem named per file, and 2 is given for a wrong argument
 * count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/CommandLineCheck.h"
#include "support/TestFiles.h"

namespace {

// Fixture folder built at compile time from the MNEMORA_TEST_DATA macro; the trailing slash lets
// file names be appended directly.
const QString kFixtures = QStringLiteral(MNEMORA_TEST_DATA "/import/");

// Builds the argument list in the order the option takes it: the source first, then the output
// path.
std::optional<CommandLineReply> runImport(const QString& source, const QString& out) {
    return RunCommandLineOption({QStringLiteral("--import"), source, out}, {});
}

TEST(CommandLineImportTest, AConvertedDeckIsCheckedRightAway) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = kFixtures + QStringLiteral("lessons.kvtml");
    const QString out = dir.filePath(QStringLiteral("deutsch.mnr"));
    const std::optional<CommandLineReply> reply = runImport(source, out);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitCode, 0);
    // Two lines are expected: the conversion report with its question and category counts and the
    // encoding written, then the check of the new file, which repeats the same 5 and 4.
    EXPECT_EQ(reply->out, source + QStringLiteral(": 5 問、分野 4 を ") + out +
                              QStringLiteral(" に書き出しました（Shift-JIS）\n") + out +
                              QStringLiteral(": 問題数 5, 分野数 4\n"));
    EXPECT_TRUE(reply->err.isEmpty());
    // Listing the whole folder, not just testing for the output, catches any side file that the
    // import or its check might create.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("deutsch.mnr")})
        << "no score file, no temporary file left";
}

TEST(CommandLineImportTest, EveryFixtureEitherPassesTheCheckOrNamesItsProblems) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // SCOPED_TRACE tags every failure with the fixture's name, so a failing file in the sweep can
    // be told from the others.
    for (const QString& name : QDir(kFixtures).entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QString source = kFixtures + name;
        const QString out = dir.filePath(name + QStringLiteral(".mnr"));
        const std::optional<CommandLineReply> reply = runImport(source, out);
        ASSERT_TRUE(reply.has_value());
        // SkipEmptyParts drops the empty piece after the final newline, so a two-line reply gives
        // exactly two entries.
        const QStringList lines = reply->out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // Success must give the report line plus the check line, and the written file must also
        // pass a separate --check run.
        if (reply->exitCode == 0) {
            ASSERT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines[1].startsWith(out + QStringLiteral(": 問題数 ")))
                << lines[1].toStdString();
            std::optional<CommandLineReply> check =
                RunCommandLineOption({QStringLiteral("--check"), out}, {});
            EXPECT_EQ(check->exitCode, 0) << check->out.toStdString();
        } else {
            // On failure the status must be exactly 1, every line must start with the source path,
            // and no output file may be left behind.
            EXPECT_EQ(reply->exitCode, 1);
            for (const QString& line : lines)
                EXPECT_TRUE(line.startsWith(source + QStringLiteral(": "))) << line.toStdString();
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

TEST(CommandLineImportTest, AnExistingFileIsLeftAloneAndTheStatusIs1) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("lesson.mnr"));
    // The output already holds a one-question native file; after the refusal its bytes must be
    // unchanged.
    writeFile(out, nativeFile(QStringLiteral("mine"), 1));
    const std::optional<CommandLineReply> reply =
        runImport(kFixtures + QStringLiteral("plain.csv"), out);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitCode, 1);
    // The single line names the output path, not the source, since the output is what blocks the
    // import.
    EXPECT_EQ(reply->out, out + QStringLiteral(": ファイルがすでにあります。上書きはしません\n"));
    EXPECT_EQ(readFile(out), nativeFile(QStringLiteral("mine"), 1));
}

TEST(CommandLineImportTest, ASourceNamedInShiftJisOpensAndItsNameIsTheTitle) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "単語.tsv" in Shift-JIS bytes.
    const QByteArray source = QFile::encodeName(dir.path()) + "/\x92\x50\x8c\xea.tsv";
    ASSERT_NE(QFile::encodeName(QFile::decodeName(source)), source)
        << "the name does not survive Qt's file names, so it must be opened by its bytes";
    // The file is created through the C library so its name is used byte for byte, with no Qt name
    // conversion in between.
    FILE* raw = std::fopen(source.constData(), "wb");
    ASSERT_NE(raw, nullptr);
    std::fputs("Haus\t家\n", raw);
    std::fclose(raw);
    const QByteArray out = QFile::encodeName(dir.filePath(QStringLiteral("tango.mnr")));
    const std::optional<CommandLineReply> reply =
        RunCommandLineOption(QList<QByteArray>{"--import", source, out}, {});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitCode, 0) << reply->out.toStdString();
    // The report shows the name decoded for display, although the file was opened through its raw
    // bytes.
    EXPECT_TRUE(reply->out.startsWith(dir.path() + QStringLiteral("/単語.tsv: 1 問")))
        << reply->out.toStdString();
    // The converted file holds the source name without its extension, in its original bytes, as
    // its own CRLF-delimited line.
    EXPECT_TRUE(readFile(QFile::decodeName(out)).contains(QByteArray("\r\n\x92\x50\x8c\xea\r\n")))
        << "the title line";
    ::unlink(source.constData());  // QTemporaryDir removes by names that decode
}

TEST(CommandLineImportTest, ImportTakesExactlyASourceAndAnOutput) {
    // No operand, one operand and three operands are each refused with status 2, nothing on stdout
    // and a stderr message that begins with the option.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--import")},
          QStringList{QStringLiteral("--import"), QStringLiteral("a.tsv")},
          QStringList{QStringLiteral("--import"), QStringLiteral("a.tsv"), QStringLiteral("b.mnr"),
                      QStringLiteral("c.mnr")}}) {
        const std::optional<CommandLineReply> reply = RunCommandLineOption(arguments, {});
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->exitCode, 2);
        EXPECT_TRUE(reply->out.isEmpty());
        EXPECT_TRUE(reply->err.startsWith(QStringLiteral("mnemora: --import")));
    }
}

}  // namespace
