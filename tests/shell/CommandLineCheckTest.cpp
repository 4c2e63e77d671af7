/*
 * Tests the command-line side of the program: which argument lists count as options, what --check
 * prints and returns for each question file, and how replies reach the standard streams. Table
 * tests pair each fixture name with whether it loads and the exact text printed after its path.
 * One test keeps each table equal to its folder's listing, so no file goes unchecked. Most tests
 * call RunCommandLineOption and inspect the returned CommandLineReply's exitCode, out and err.
 * Others call CheckQuestionFile or WriteCommandLineReply directly with temporary files or streams.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "shell/CommandLineCheck.h"
#include "support/TestFiles.h"

namespace {

// Each folder path ends in a slash so that a file name can be appended directly.
const QString kNativeFixtures = QStringLiteral(MNEMORA_TEST_DATA "/native/");
const QString kExamples = QStringLiteral(MNEMORA_SOURCE_DIR "/data/examples/");
const QString kWholeRunFixtures = QStringLiteral(MNEMORA_TEST_DATA "/whole/");

// One expected --check result: the file name within its folder, whether it loads (exit 0) or fails
// (exit 1), and the exact text printed after the path.
struct FixtureCase {
    const char* file;
    bool loads;
    const char* after;  // what follows "<path>: "
};

// Every fixture and every bundled example, with the line --check prints for it.
const FixtureCase kCases[] = {
    {"category_above_kind_count.mnr", false,
     "読み込みに失敗しました。(15行目: 分野番号 3 が範囲外です（0～2）)"},
    {"category_empty.mnr", false, "読み込みに失敗しました。(10行目: 分野番号が空です)"},
    {"category_negative.mnr", false,
     "読み込みに失敗しました。(10行目: 分野番号 -1 が範囲外です（0～1）)"},
    {"category_not_a_number.mnr", false,
     "読み込みに失敗しました。(10行目: 分野番号が数値ではありません)"},
    {"empty_file.mnr", false, "読み込みに失敗しました。(ファイルが空です)"},
    {"ends_after_line_5.mnr", false,
     "読み込みに失敗しました。(ファイルが途中で終わっています（ヘッダーの直後、5行目の後）)"},
    {"ends_inside_header.mnr", false,
     "読み込みに失敗しました。(ファイルが途中で終わっています（ヘッダーの途中、3行目の後）)"},
    {"ends_inside_kid_section.mnr", false,
     "読み込みに失敗しました。(ファイルが途中で終わっています（*KID "
     "セクションの途中、7行目の後）)"},
    {"ends_inside_pro_section.mnr", false,
     "読み込みに失敗しました。(ファイルが途中で終わっています（*PRO "
     "セクションの途中、8行目の後）)"},
    {"ends_inside_qaa_section.mnr", false,
     "読み込みに失敗しました。(ファイルが途中で終わっています（*QAA "
     "セクションの途中、10行目の後）)"},
    {"ends_inside_question.mnr", false,
     "読み込みに失敗しました。(ファイルが途中で終わっています（*QAA セクションの問題 1 "
     "の途中、9行目の後）)"},
    {"fifth_text_line.mnr", false,
     "読み込みに失敗しました。(12行目: 問題 1 の文が4行を超えています（\";\" がありません）)"},
    {"format_code_beyond_16_bits.mnr", false,
     "読み込みに失敗しました。(4行目: 形式コード 40000 が大きすぎます)"},
    {"format_code_not_a_number.mnr", false,
     "読み込みに失敗しました。(4行目: 形式コードが数値ではありません)"},
    {"importance_0.mnr", false, "読み込みに失敗しました。(7行目: 重要度 0 が範囲外です（1～5）)"},
    {"importance_above_5.mnr", false,
     "読み込みに失敗しました。(7行目: 重要度 6 が範囲外です（1～5）)"},
    {"importance_beyond_16_bits.mnr", false,
     "読み込みに失敗しました。(7行目: 重要度 99999 が範囲外です（1～5）)"},
    {"importance_empty.mnr", false, "読み込みに失敗しました。(7行目: 重要度が空です)"},
    {"importance_not_a_number.mnr", false,
     "読み込みに失敗しました。(12行目: 重要度が数値ではありません)"},
    {"importance_rounds_to_6.mnr", false,
     "読み込みに失敗しました。(7行目: 重要度 5.5 が範囲外です（1～5）)"},
    {"later_shorter_kid_section.mnr", false,
     "読み込みに失敗しました。(15行目: 問題 2 の分野番号 2 が分野の数 1 "
     "を超えています（20行目からの "
     "*KID セクション）)"},
    {"lone_lf_stays_in_line.mnr", true, "問題数 1, 分野数 0"},
    {"no_qaa_section.mnr", false,
     "読み込みに失敗しました。(問題がありません（*QAA セクションがありません）)"},
    {"question_count_below_16_bits.mnr", false,
     "読み込みに失敗しました。(5行目: 問題数 -32769 が小さすぎます)"},
    {"question_count_beyond_16_bits.mnr", false,
     "読み込みに失敗しました。(5行目: 問題数 70000 が大きすぎます)"},
    {"version_beyond_16_bits.mnr", false,
     "読み込みに失敗しました。(2行目: バージョン 400 は扱える範囲を超えています)"},
    {"world_capitals.mnr", true, "問題数 3, 分野数 2"},
    {"world_capitals_lf_only.mnr", true, "問題数 3, 分野数 2"},
    {"world_capitals_utf8_bom.mnr", true, "問題数 3, 分野数 2"},
    {"world_capitals_utf8_lf.mnr", true, "問題数 3, 分野数 2"},
};

// The folder check below lists this folder with no name filter, so every file in it, of any
// extension, must appear here in name order.
const FixtureCase kExampleCases[] = {
    {"kotowaza.5tq", true, "問題数 12, 分野数 8"},
    {"sekai.mnr", true, "問題数 40, 分野数 5"},
};

const FixtureCase kWholeRunCases[] = {
    {"drill.mnr", true, "問題数 6, 分野数 2"},
};

// A five-choice file whose first genre claims `count` questions, followed by `recordBytes`.
QByteArray fiveChoice(int count, int recordBytes) {
    QByteArray bytes(2048, '\0');
    // Only this one byte of the header is set, and count is cast to a single char.
    bytes[18] = static_cast<char>(count);
    // Record bytes are 0x80 rather than zero. For example, fiveChoice(2, 356) gives 2048 + 356 =
    // 2404 bytes, where the header implies 2048 + 2 × 256 = 2560, leaving the second record cut at
    // 100 bytes.
    return bytes + QByteArray(recordBytes, '\x80');
}

// Runs --check on one path with a dummy version string. Requires exit 0 or 1 by c.loads, one line
// of path, ": " and the expected text on standard output, and an empty standard error.
void expectCheck(const QString& path, const FixtureCase& c) {
    // Names the fixture in any failure, since the loops run many cases through this one call site.
    SCOPED_TRACE(c.file);
    const std::optional<CommandLineReply> reply =
        RunCommandLineOption({QStringLiteral("--check"), path}, QStringLiteral("9.9"));
    // Stops this helper only, before the empty optional would be dereferenced below.
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitCode, c.loads ? 0 : 1);
    EXPECT_EQ(reply->out.toStdString(),
              (path + QStringLiteral(": ") + QString::fromUtf8(c.after) + u'\n').toStdString());
    EXPECT_TRUE(reply->err.isEmpty());
}

TEST(CommandLineCheckTest, EachFixturePrintsItsLineAndExitStatus) {
    for (const FixtureCase& c : kCases) expectCheck(kNativeFixtures + QString::fromUtf8(c.file), c);
}

TEST(CommandLineCheckTest, BundledExamplesAndTheWholeRunFixtureLoad) {
    for (const FixtureCase& c : kExampleCases)
        expectCheck(kExamples + QString::fromUtf8(c.file), c);
    for (const FixtureCase& c : kWholeRunCases)
        expectCheck(kWholeRunFixtures + QString::fromUtf8(c.file), c);
}

TEST(CommandLineCheckTest, EveryFixtureAndExampleHasItsExpectedLine) {
    // A new fixture or example gets a line above before it counts as checked.
    const struct {
        QString folder;
        QStringList patterns;
        // Half-open range over one expectation table, compared in order with the folder listing.
        const FixtureCase* begin;
        const FixtureCase* end;
    } folders[] = {
        {kNativeFixtures,
         {QStringLiteral("*.mnr"), QStringLiteral("*.5tq")},
         std::begin(kCases),
         std::end(kCases)},
        {kExamples, {}, std::begin(kExampleCases), std::end(kExampleCases)},
        {kWholeRunFixtures,
         {QStringLiteral("*.mnr")},
         std::begin(kWholeRunCases),
         std::end(kWholeRunCases)},
    };
    // entryList sorts by name, and whole ordered lists are compared. So each table must be in name
    // order, with no extra or duplicated names. An empty pattern list, as for the examples,
    // matches every file.
    for (const auto& f : folders) {
        QStringList listed;
        for (const FixtureCase* c = f.begin; c != f.end; ++c) listed << QString::fromUtf8(c->file);
        EXPECT_EQ(QDir(f.folder).entryList(f.patterns, QDir::Files, QDir::Name), listed)
            << f.folder.toStdString();
    }
}

// One --check over a loading file, a failing file and a nonexistent path. Each gets its own line,
// and any failure makes the whole run exit 1.
TEST(CommandLineCheckTest, SeveralFilesGiveOneLineEachAndFailIfAnyFails) {
    const QString good = kNativeFixtures + QStringLiteral("world_capitals.mnr");
    const QString bad = kNativeFixtures + QStringLiteral("empty_file.mnr");
    const QString missing = QStringLiteral("/no/such/folder/lesson.mnr");
    const std::optional<CommandLineReply> reply =
        RunCommandLineOption({QStringLiteral("--check"), good, bad, missing}, {});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitCode, 1);
    const QStringList lines = reply->out.split(u'\n');
    // Three lines, each ending in a newline, split into four elements, the last one empty.
    ASSERT_EQ(lines.size(), 4) << reply->out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(good + QStringLiteral(": 問題数 3")));
    EXPECT_TRUE(lines[1].startsWith(bad + QStringLiteral(": 読み込みに失敗しました。")));
    // In Japanese, and the file named once: the line begins with it.
    EXPECT_EQ(lines[2], missing + QStringLiteral(": 読み込みに失敗しました。(ファイルを開けません: "
                                                 "ファイルがありません)"));
    EXPECT_EQ(lines[3], QString());
}

// Files written to a temporary folder: a wrong first line, headers the program refuses, and
// five-choice files whose length does not match the header. Each must report a reason after the
// path and clear loaded.
TEST(CommandLineCheckTest, FilesThatTheProgramRefusesSilentlyOrWithItsOwnMessageSayWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray bytes;
        const char* after;
    } cases[] = {
        {"notes.txt", "hello\r\n",
         "Mnemora の問題ファイルではありません（1行目が \"MNR\" で始まっていません）"},
        {"page.mnr", "MNRH\r\n0.45\r\n",
         "この問題ファイルはインターネットエクスプローラがインストールされていないと扱えません"},
        {"newer.mnr", "MNR\r\n0.46\r\nt\r\n1\r\n0\r\n",
         "この問題ファイルは新しいバージョンの「Mnemora」でないと扱えません"},
        // The window says only "()" for a five-choice file of the wrong length; an author is
        // told what does not match.
        {"short.5tq", QByteArray(2047, '\0'),
         "読み込みに失敗しました。(ファイルが 2047 バイトしかなく、2048 "
         "バイトのヘッダーが途中で切れています)"},
        {"cut.5tq", fiveChoice(2, 2 * 256 - 156),
         "読み込みに失敗しました。(ファイルの長さ 2404 バイトが、ヘッダーの問題数の合計 2 "
         "から決まる 2560 バイトと合いません（問題 2 のレコードが 100 バイトで切れています）)"},
        {"long.5tq", fiveChoice(1, 2 * 256),
         "読み込みに失敗しました。(ファイルの長さ 2560 バイトが、ヘッダーの問題数の合計 1 "
         "から決まる 2304 バイトと合いません（問題のレコードは 2 個あります）)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        writeFile(path, c.bytes);
        // loaded starts true so that the expectation below proves CheckQuestionFile sets it to
        // false.
        bool loaded = true;
        // Unlike the --check output, this returned line carries no trailing newline.
        EXPECT_EQ(CheckQuestionFile(path, &loaded).toStdString(),
                  (path + QStringLiteral(": ") + QString::fromUtf8(c.after)).toStdString());
        EXPECT_FALSE(loaded);
    }
}

// A successful --check in an otherwise empty folder must leave only the question file there, so
// checking creates no score or other side file.
TEST(CommandLineCheckTest, CheckWritesNothingBesideTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lesson.mnr"));
    writeFile(path, nativeFile(QStringLiteral("t"), 2));
    const std::optional<CommandLineReply> reply =
        RunCommandLineOption({QStringLiteral("--check"), path}, {});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitCode, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lesson.mnr")})
        << "no score file";
}

// Only an exact, case-sensitive option name in first position counts. Longer names, short forms,
// other case or a later position are ordinary arguments, and IsCommandLineOption and
// RunCommandLineOption must agree on each.
TEST(CommandLineCheckTest, OnlyTheExactFirstArgumentsAreOptions) {
    const struct {
        QStringList arguments;
        bool option;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("lesson1")}, false},
        {{QStringLiteral("--checks"), QStringLiteral("a.mnr")}, false},
        {{QStringLiteral("-h")}, false},
        {{QStringLiteral("my"), QStringLiteral("--help")}, false},
        {{QStringLiteral("--CHECK"), QStringLiteral("a.mnr")}, false},
        {{QStringLiteral("--check"), QStringLiteral("a.mnr")}, true},
        {{QStringLiteral("--help")}, true},
        {{QStringLiteral("--version")}, true},
        {{QStringLiteral("--import"), QStringLiteral("a.tsv"), QStringLiteral("a.mnr")}, true},
        {{QStringLiteral("--imports"), QStringLiteral("a.tsv")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(IsCommandLineOption(c.arguments), c.option);
        // A non-option must make RunCommandLineOption return no value at all, not an empty reply.
        EXPECT_EQ(RunCommandLineOption(c.arguments, {}).has_value(), c.option);
    }
}

// --version prints the name and the given version, and --help starts with a usage line and names
// every option. --check with no files is a usage error, reported on standard error.
TEST(CommandLineCheckTest, HelpVersionAndAMissingFileListAnswerAsCommandLineProgramsDo) {
    const std::optional<CommandLineReply> version =
        RunCommandLineOption({QStringLiteral("--version")}, QStringLiteral("0.45.1"));
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->exitCode, 0);
    EXPECT_EQ(version->out, QStringLiteral("mnemora 0.45.1\n"));

    const std::optional<CommandLineReply> help =
        RunCommandLineOption({QStringLiteral("--help")}, {});
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(help->exitCode, 0);
    EXPECT_TRUE(help->out.startsWith(QStringLiteral("使い方: mnemora [問題ファイル]\n")));
    for (const char* option : {"--check", "--import", "--help", "--version"})
        EXPECT_TRUE(help->out.contains(QString::fromLatin1(option))) << option;
    EXPECT_TRUE(help->err.isEmpty());

    const std::optional<CommandLineReply> empty =
        RunCommandLineOption({QStringLiteral("--check")}, {});
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->exitCode, 2) << "a usage error is neither success nor a failed file";
    EXPECT_TRUE(empty->out.isEmpty());
    EXPECT_TRUE(empty->err.startsWith(QStringLiteral("mnemora: --check")));
}

// The file is created through POSIX calls on the raw name bytes, since that name cannot pass
// through a QString as UTF-8. --check must still open it and print the decoded name.
TEST(CommandLineCheckTest, AFileNamedInShiftJisOpensByItsBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "日本語.mnr" as an archive made on Windows unpacks it: not valid UTF-8.
    const QByteArray name = QFile::encodeName(dir.path()) + "/\x93\xfa\x96\x7b\x8c\xea.mnr";
    const QByteArray bytes = nativeFile(QStringLiteral("t"), 2);
    // O_EXCL fails if the name already exists, and the write-count assertion catches a short
    // write.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(fd);

    const std::optional<CommandLineReply> reply =
        RunCommandLineOption(QList<QByteArray>{"--check", name}, {});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitCode, 0);
    EXPECT_EQ(reply->out, dir.path() + QStringLiteral("/日本語.mnr: 問題数 2, 分野数 0\n"))
        << "shown as the Japanese name it stands for";
    ::unlink(name.constData());  // QTemporaryDir removes by names that decode
}

TEST(CommandLineCheckTest, AFailedWriteToStandardOutputEndsWithStatus1AndSaysSo) {
    // Opening /dev/full succeeds, but every write fails with no space left. WriteCommandLineReply
    // must then return 1 and print that reason to the error stream, here a temporary file.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    CommandLineReply reply;
    reply.out = QStringLiteral("lesson.mnr: 問題数 3, 分野数 0\n");
    EXPECT_EQ(WriteCommandLineReply(reply, full, err), 1);
    std::fclose(full);
    std::rewind(err);
    // The zero-filled buffer with one byte held back stays terminated, and got bounds the
    // conversion.
    char text[512] = {};
    const size_t got = std::fread(text, 1, sizeof text - 1, err);
    std::fclose(err);
    EXPECT_EQ(QString::fromUtf8(text, static_cast<qsizetype>(got)),
              QStringLiteral("mnemora: 標準出力に書き出せませんでした（空き容量がありません）\n"));
}

// When writing succeeds, WriteCommandLineReply returns the reply's own exit code, checked for 1
// and then 0 on the same streams.
TEST(CommandLineCheckTest, AWrittenReplyKeepsItsExitStatus) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    CommandLineReply reply;
    reply.exitCode = 1;
    reply.out = QStringLiteral("a.mnr: 読み込みに失敗しました。(ファイルが空です)\n");
    EXPECT_EQ(WriteCommandLineReply(reply, out, err), 1);
    reply.exitCode = 0;
    EXPECT_EQ(WriteCommandLineReply(reply, out, err), 0);
    // A position of 0 shows that neither call wrote to the error stream.
    EXPECT_EQ(std::ftell(err), 0) << "nothing on standard error";
    std::fclose(out);
    std::fclose(err);
}

}  // namespace
