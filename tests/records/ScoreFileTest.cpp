/*
 * Tests the score file code: the score file name taken from the question file's path, the
 * day-count time stamp of the question file, and the byte layout shared by ReadScores, WriteScores
 * and ApplyScoreBytes. The expected bytes are a 22-byte header ("mnr 0.45", four count digits, an
 * 8-byte stamp and a little-endian 16-bit student count), then one record per student: a 20-byte
 * zero-padded name and four bytes per question. The fixture gives the question file a fixed
 * modification time. Each test loads a fresh ProgramState, calls ReadScores to pick the student's
 * record, changes statistics and calls WriteScores.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>
#include <bit>
#include <cstdint>
#include <ctime>
#include <functional>

#include "program/ProgramState.h"
#include "records/ScoreFile.h"
#include "support/FakeUiHost.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

namespace {

// SetUp gives the question file this modification time, so a score file holding kModifiedStamp
// counts as made for it.
const QDateTime kModified(QDate(2026, 12, 13), QTime(18, 0, 0));
// 46369.75 as a little-endian double: the time stamp of kModified.
const QByteArray kModifiedStamp = QByteArray::fromHex("0000000038a4e640");
// "あい" in Shift-JIS.
const QByteArray kAiBytes = QByteArray::fromHex("82a082a2");

// One question's four statistics, in the order they are stored as bytes.
struct Stats {
    int tei, ask, cor, history;
};

// Encodes each question as four single bytes, tei, ask, cor, history; for example {9, 2, 2, 8}
// gives 09 02 02 08.
QByteArray dataBytes(const std::vector<Stats>& stats) {
    QByteArray bytes;
    for (const Stats& s : stats)
        for (int v : {s.tei, s.ask, s.cor, s.history}) bytes.append(static_cast<char>(v));
    return bytes;
}

// Pads a name to the 20-byte field with zeros; the name must be at most 20 bytes long.
QByteArray nameBytes(const QByteArray& name) { return name + QByteArray(20 - name.size(), '\0'); }

// Low byte first: 2 gives 02 00, 0x7FFF gives FF 7F and -1 gives FF FF, so negative counts can be
// written too.
QByteArray le16(int v) {
    return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>(v >> 8));
}

// Lays out the double's bits low byte first, so a stamp computed at run time can be compared with
// the eight file bytes at offset 12.
QByteArray stampBytes(double stamp) {
    const auto bits = std::bit_cast<uint64_t>(stamp);
    QByteArray bytes;
    for (int i = 0; i < 8; ++i) bytes.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return bytes;
}

// The 22 bytes before the first record: 8 for the tag, 4 count digits, 8 for the stamp and 2 for
// the student count.
QByteArray header(const QByteArray& countDigits, int students) {
    return "mnr 0.45" + countDigits + kModifiedStamp + le16(students);
}

class ScoreFileTest : public ::testing::Test {
  protected:
    // The question file must exist with a known modification time before any ReadScores, because
    // the stamp in a score file is compared against it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        questionPath = dir.filePath("drill.mnr");
        scorePath = dir.filePath("drill.SCR");
        writeFile(questionPath, "question file");
        setModified(questionPath, kModified);
    }

    // A freshly loaded set of `count` questions of importance 1 without category.
    void load(int count, const QString& student) {
        // The whole state is reset, so nothing from an earlier read, such as StudentIndex or
        // ScoreMode, carries into the next one.
        state = ProgramState{};
        state.QuestionSet.FilePath = questionPath;
        state.QuestionSet.QCount = static_cast<int16_t>(count);
        state.Questions.reset(count);
        // Questions is indexed from 1, so the loops here run q = 1 to count.
        for (int q = 1; q <= count; ++q) state.Questions(q).Imp = 1;
        state.CurrentStudent = student;
    }

    void read(int count, const QString& student) {
        load(count, student);
        ReadScores(state, host);
    }

    void set(int q, const Stats& s) {
        Question& question = state.Questions(q);
        question.Tei = static_cast<int16_t>(s.tei);
        question.AskCount = static_cast<int16_t>(s.ask);
        question.CorCount = static_cast<int16_t>(s.cor);
        question.History = static_cast<int16_t>(s.history);
    }

    void expectStats(int q, const Stats& s) {
        const Question& question = state.Questions(q);
        EXPECT_EQ(question.Tei, s.tei) << "question " << q;
        EXPECT_EQ(question.AskCount, s.ask) << "question " << q;
        EXPECT_EQ(question.CorCount, s.cor) << "question " << q;
        EXPECT_EQ(question.History, s.history) << "question " << q;
    }

    void save() {
        // The flag is set before each save, because the tests expect WriteScores to clear it on
        // success and to keep it on failure.
        state.ScoresDirty = true;
        ASSERT_TRUE(WriteScores(state, host));
    }

    // Reads `student`, gives every question values of its own, saves them and returns them.
    std::vector<Stats> readAndSave(int count, const QString& student, int seed) {
        read(count, student);
        std::vector<Stats> stats;
        for (int q = 1; q <= count; ++q) {
            // ask runs from 1 to 50 and cor is half of it, so cor never exceeds ask; tei stays in
            // 0..9 and history in 0..242. For q = 3 and seed 1 this gives tei 4, ask 5, cor 2,
            // history 22.
            const int ask = (q + seed) % 50 + 1;
            stats.push_back({(q + seed) % 10, ask, ask / 2, (q * 7 + seed) % 243});
            set(q, stats.back());
        }
        save();
        return stats;
    }

    QTemporaryDir dir;
    QString questionPath;
    QString scorePath;
    ProgramState state;
    FakeUiHost host;
};

// Only the last four characters change, whatever the extension or its case; a dot in a folder name
// is left alone.
TEST(ScoreFileName, ReplacesTheLastFourCharacters) {
    EXPECT_EQ(ScoreFileName("/home/u/drill.mnr"), "/home/u/drill.SCR");
    EXPECT_EQ(ScoreFileName("/home/u/drill.5tq"), "/home/u/drill.SCR");
    EXPECT_EQ(ScoreFileName("/home/u.v/Drill.MNR"), "/home/u.v/Drill.SCR");
}

// Whole days since 30 December 1899 plus the fraction of the day: 1 January 1900 at noon is 2 days
// plus 0.5, which gives 2.5.
TEST(OleTimeStamp, CountsDaysSince30December1899WithTheTimeOfDayAsFraction) {
    const struct {
        QDateTime time;
        double expected;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
        {QDateTime(QDate(2026, 12, 13), QTime(18, 0)), 46369.75},
        {QDateTime(QDate(2026, 12, 13), QTime(18, 0, 0, 999)), 46369.75},  // to the second
        {QDateTime(QDate(2026, 12, 13), QTime(0, 0, 1)), 46369.0 + 1.0 / 86400.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OleTimeStamp(c.time), c.expected) << c.time.toString().toStdString();
}

// The stamp is local time and CI runs in UTC: one case runs nine hours east of it.
class LocalZone {
  public:
    // Sets TZ and calls tzset so local-time conversions use the new zone; in POSIX form, JST-9 is
    // nine hours ahead of UTC.
    explicit LocalZone(const char* zone)
        : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // Restores the earlier TZ, or unsets it if it was not set, so later tests run in the zone they
    // started with.
    ~LocalZone() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Not copyable, since two copies would both restore TZ.
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

  private:
    bool had_;
    QByteArray old_;
};

TEST(OleTimeStamp, IsTakenInLocalTime) {
    const QDateTime utc(QDate(2026, 12, 13), QTime(9, 0), QTimeZone::utc());
    const LocalZone tokyo("JST-9");
    // 09:00 UTC is 18:00 in that zone, the same 46369.75 as kModified. 23:30 UTC is 08:30 on the
    // next day, which gives 46370 plus 8.5/24.
    EXPECT_EQ(OleTimeStamp(utc), 46369.75);
    EXPECT_EQ(OleTimeStamp(QDateTime(QDate(2026, 12, 13), QTime(23, 30), QTimeZone::utc())),
              46370.0 + 8.5 / 24);
}

TEST_F(ScoreFileTest, StampOfAFileWrittenInAnotherZoneIsItsLocalTime) {
    const LocalZone tokyo("JST-9");
    // 09:00 UTC is 18:00 local, so the stamp equals kModified's: the saved bytes at offset 12 must
    // match, and a later read must find record 1 unchanged.
    setModified(questionPath, QDateTime(QDate(2026, 12, 13), QTime(9, 0), QTimeZone::utc()));
    EXPECT_EQ(QuestionFileTimeStamp(questionPath), 46369.75);
    readAndSave(2, "A", 1);
    EXPECT_EQ(readFile(scorePath).mid(12, 8), kModifiedStamp);
    read(2, "A");
    EXPECT_EQ(state.StudentIndex, 1);
}

TEST_F(ScoreFileTest, QuestionFileTimeStampIsItsModificationTimeOrZero) {
    EXPECT_EQ(QuestionFileTimeStamp(questionPath), 46369.75);
    // A missing question file gives 0.0 rather than an error.
    EXPECT_EQ(QuestionFileTimeStamp(dir.filePath("missing.mnr")), 0.0);
}

TEST_F(ScoreFileTest, NewFileForTwelveQuestionsAndOneStudentIs90Bytes) {
    read(12, QStringLiteral("あい"));
    // With no score file, mode 1 means the next save creates the file.
    EXPECT_EQ(state.ScoreMode, 1);
    EXPECT_TRUE(host.messages.empty());
    std::vector<Stats> stats;
    for (int q = 1; q <= 12; ++q) {
        stats.push_back({q % 10, q + 20, q, q * 20});
        set(q, stats.back());
    }
    save();

    const QByteArray expected = header("0012", 1) + nameBytes(kAiBytes) + dataBytes(stats);
    // 22 header bytes, 20 name bytes and 12 × 4 data bytes make 90.
    ASSERT_EQ(expected.size(), 90);
    EXPECT_EQ(readFile(scorePath), expected);
    EXPECT_EQ(state.QuestionSet.StudentCount, 1);
    // After the first save the mode is 0, so the next save updates this record in place; no backup
    // is made because there was no old file.
    EXPECT_EQ(state.ScoreMode, 0);
    EXPECT_EQ(state.StudentIndex, 1);
    EXPECT_FALSE(state.ScoresDirty);
    EXPECT_FALSE(QFileInfo::exists(scorePath + ".bak"));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ScoreFileTest, FreshReadGivesRetentionFiveAndRebuildsTheMatchTable) {
    read(12, QStringLiteral("A"));
    // With no score file, each question starts at Tei 5 with zero counts, and all 12 fall into the
    // cell for importance 1, category 0 and Tei 5.
    for (int q = 1; q <= 12; ++q) expectStats(q, {5, 0, 0, 0});
    EXPECT_EQ(state.QuestionSet.MatchTable[1][0][5], 12);
    EXPECT_EQ(state.StudentIndex, 0);
}

TEST_F(ScoreFileTest, SecondStudentGetsRecordTwo) {
    const auto first = readAndSave(12, "A", 1);
    const QByteArray before = readFile(scorePath);

    read(12, "B");
    EXPECT_EQ(state.LoadStatus, -1);
    // B has no record: mode 2 means the next save appends, while StudentCount still counts only
    // A's record.
    EXPECT_EQ(state.ScoreMode, 2);
    EXPECT_EQ(state.QuestionSet.StudentCount, 1);
    for (int q = 1; q <= 12; ++q) expectStats(q, {5, 0, 0, 0});
    const auto second = readAndSave(12, "B", 2);

    const QByteArray after = readFile(scorePath);
    // Each record is 20 + 12 × 4 = 68 bytes. The count at offset 20 becomes 2, and A's record at
    // offset 22 stays byte for byte.
    ASSERT_EQ(after.size(), 22 + 2 * 68);
    EXPECT_EQ(after.mid(20, 2), le16(2));
    EXPECT_EQ(after.left(20), before.left(20));
    EXPECT_EQ(after.mid(22, 68), before.mid(22, 68));
    EXPECT_EQ(after.mid(90), nameBytes("B") + dataBytes(second));
    EXPECT_EQ(state.StudentIndex, 2);
    EXPECT_EQ(state.QuestionSet.StudentCount, 2);
    EXPECT_EQ(state.ScoreMode, 0);

    // Reading A again finds record 1 and restores the values saved for it.
    read(12, "A");
    EXPECT_EQ(state.StudentIndex, 1);
    for (int q = 1; q <= 12; ++q) expectStats(q, first[q - 1]);
}

TEST_F(ScoreFileTest, UpdateInPlaceRewritesOnlyTheQuestionData) {
    readAndSave(12, "A", 1);
    const QByteArray before = readFile(scorePath);

    read(12, "A");
    ASSERT_EQ(state.ScoreMode, 0);
    state.CurrentStudent = "Z";  // the name field must not be rewritten
    std::vector<Stats> changed;
    for (int q = 1; q <= 12; ++q) {
        changed.push_back({9, 99, 98, 242});
        set(q, changed.back());
    }
    save();

    // The first 42 bytes, the header plus the 20-byte name, are unchanged; only the 48 data bytes
    // from offset 42 differ.
    EXPECT_EQ(readFile(scorePath), before.left(42) + dataBytes(changed));
    EXPECT_EQ(state.StudentIndex, 1);
    EXPECT_EQ(state.QuestionSet.StudentCount, 1);
}

// Each record is 20 + 100 × 4 = 420 bytes. Record 3 starts at 22 + 2 × 420 = 862, so its name ends
// and its data begins at 882.
TEST_F(ScoreFileTest, ThirdRecordOfHundredQuestionsStartsItsDataAt882) {
    readAndSave(100, "A", 1);
    readAndSave(100, "B", 2);
    const auto third = readAndSave(100, "C", 3);

    const QByteArray bytes = readFile(scorePath);
    ASSERT_EQ(bytes.size(), 22 + 3 * 420);
    EXPECT_EQ(bytes.mid(882 - 20, 20), nameBytes("C"));
    EXPECT_EQ(bytes.mid(882, 400), dataBytes(third));

    read(100, "C");
    EXPECT_EQ(state.StudentIndex, 3);
    EXPECT_EQ(state.QuestionSet.StudentCount, 3);
    for (int q = 1; q <= 100; ++q) expectStats(q, third[q - 1]);
}

TEST_F(ScoreFileTest, EmptyNameIsTwentyZeroBytesAndIsFoundAgain) {
    const auto stats = readAndSave(3, "", 4);
    // An empty name is stored as twenty zeros, and an empty current name matches it, giving record
    // 1.
    EXPECT_EQ(readFile(scorePath).mid(22, 20), QByteArray(20, '\0'));

    read(3, "");
    EXPECT_EQ(state.LoadStatus, -1);
    EXPECT_EQ(state.ScoreMode, 0);
    EXPECT_EQ(state.StudentIndex, 1);
    for (int q = 1; q <= 3; ++q) expectStats(q, stats[q - 1]);
}

TEST_F(ScoreFileTest, FirstOfTwoRecordsWithTheSameNameIsUsed) {
    // The header declares two questions and three students; records 2 and 3 share the same name.
    writeFile(scorePath, header("0002", 3) + nameBytes("X") +
                             dataBytes({{1, 1, 1, 1}, {1, 1, 1, 1}}) + nameBytes(kAiBytes) +
                             dataBytes({{2, 2, 2, 2}, {2, 2, 2, 2}}) + nameBytes(kAiBytes) +
                             dataBytes({{3, 3, 3, 3}, {3, 3, 3, 3}}));
    read(2, QStringLiteral("あい"));
    // The search stops at the first match, record 2, and takes its values.
    EXPECT_EQ(state.StudentIndex, 2);
    EXPECT_EQ(state.ScoreMode, 0);
    expectStats(1, {2, 2, 2, 2});
    expectStats(2, {2, 2, 2, 2});
}

TEST_F(ScoreFileTest, NameIsComparedUpToItsFirstZeroAndExactly) {
    QByteArray padded = nameBytes("Ann");
    padded[10] = 'x';  // after the first zero: ignored
    // Record 1 differs in case and record 2 only extends the name, so neither matches. Record 3
    // matches because bytes after its first zero are ignored.
    writeFile(scorePath, header("0001", 3) + nameBytes("ann") + dataBytes({{1, 1, 1, 1}}) +
                             nameBytes("Anna") + dataBytes({{2, 2, 2, 2}}) + padded +
                             dataBytes({{3, 3, 3, 3}}));
    read(1, "Ann");
    EXPECT_EQ(state.StudentIndex, 3);
    expectStats(1, {3, 3, 3, 3});
}

TEST_F(ScoreFileTest, TouchedQuestionFileStartsAfreshAndKeepsTheOldFileAsBackup) {
    readAndSave(12, "A", 1);
    const QByteArray old = readFile(scorePath);
    // One second later is enough to change the stamp, so the score file counts as made for another
    // version of the question file.
    const QDateTime touched = kModified.addSecs(1);
    setModified(questionPath, touched);

    load(12, "A");
    // Set beforehand to show that ReadScores leaves LoadStatus as it was.
    state.LoadStatus = 1;
    ReadScores(state, host);
    ASSERT_EQ(host.messages.size(), 1u);
    const MessageRequest& message = host.messages[0];
    EXPECT_EQ(message.text,
              QStringLiteral("問題ファイルが変更されています。\n"
                             "以前の成績ファイルを削除して、新しいものを作成します。"));
    EXPECT_EQ(message.title, QStringLiteral("成績ファイルの更新"));
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(state.LoadStatus, 1);
    EXPECT_EQ(state.ScoreMode, 1);
    for (int q = 1; q <= 12; ++q) expectStats(q, {5, 0, 0, 0});
    EXPECT_EQ(state.QuestionSet.MatchTable[1][0][5], 12);

    set(1, {6, 1, 1, 2});
    save();
    const QByteArray replaced = readFile(scorePath);
    ASSERT_EQ(replaced.size(), 90);
    EXPECT_EQ(replaced.mid(20, 2), le16(1));
    // The new file carries the stamp of the touched question file, and the old one is kept beside
    // it with .bak appended.
    EXPECT_EQ(replaced.mid(12, 8), stampBytes(OleTimeStamp(touched)));
    EXPECT_EQ(readFile(scorePath + ".bak"), old);
    EXPECT_EQ(host.messages.size(), 1u);

    // One generation: the next replacement backs up the file it replaces.
    setModified(questionPath, touched.addSecs(1));
    read(12, "A");
    save();
    EXPECT_EQ(readFile(scorePath + ".bak"), replaced);
}

TEST_F(ScoreFileTest, TimeStampRoundTripsExactly) {
    // Milliseconds on the file must not break the comparison.
    setModified(questionPath, QDateTime(QDate(2025, 3, 7), QTime(23, 59, 58, 654)));
    const auto stats = readAndSave(20, "A", 5);

    read(20, "A");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(state.LoadStatus, -1);
    EXPECT_EQ(state.ScoreMode, 0);
    EXPECT_EQ(state.StudentIndex, 1);
    EXPECT_EQ(state.QuestionSet.StudentCount, 1);
    for (int q = 1; q <= 20; ++q) expectStats(q, stats[q - 1]);
    int counted = 0;
    // Every question falls into one of the ten Tei cells for importance 1 and category 0. With
    // seed 5, Tei is (q + 5) % 10, which is 5 only for questions 10 and 20.
    for (int tei = 0; tei <= 9; ++tei) counted += state.QuestionSet.MatchTable[1][0][tei];
    EXPECT_EQ(counted, 20);
    EXPECT_EQ(state.QuestionSet.MatchTable[1][0][5], 2);  // questions 10 and 20
}

// Counts above 255 are scaled so that cor keeps its ratio to ask. The expected bytes are ask 255
// and cor × 255 / ask rounded to the nearest whole number: 290 × 255 / 300 = 246.5 gives 247, and
// 1 × 255 / 510 = 0.5 gives 1.
TEST_F(ScoreFileTest, CountersAboveOneByteKeepTheirRate) {
    const struct {
        int ask, cor, storedAsk, storedCor;
    } cases[] = {
        {300, 290, 255, 247}, {255, 200, 255, 200}, {999, 999, 255, 255},
        {510, 1, 255, 1},     {256, 0, 255, 0},     {0, 0, 0, 0},
    };
    const int count = static_cast<int>(std::size(cases));
    read(count, "A");
    for (int q = 1; q <= count; ++q) set(q, {3, cases[q - 1].ask, cases[q - 1].cor, 0});
    save();
    const QByteArray bytes = readFile(scorePath);
    for (int q = 1; q <= count; ++q) {
        // Question q's four bytes start at 42 + 4 × (q − 1); ask is the second byte and cor the
        // third.
        const qsizetype at = 42 + 4 * (q - 1);
        EXPECT_EQ(static_cast<uint8_t>(bytes[at + 1]), cases[q - 1].storedAsk) << "case " << q;
        EXPECT_EQ(static_cast<uint8_t>(bytes[at + 2]), cases[q - 1].storedCor) << "case " << q;
    }
}

// Values read from a file are clamped. Tei above 9 becomes 9, cor above ask becomes ask, and a
// history of 243 or more becomes 0, while 242 and any ask up to 255 are kept.
TEST_F(ScoreFileTest, HostileValuesAreKeptInTheirRanges) {
    const struct {
        Stats stored, read;
    } cases[] = {
        {{200, 5, 9, 250}, {9, 5, 5, 0}},     {{9, 10, 3, 242}, {9, 10, 3, 242}},
        {{10, 0, 0, 243}, {9, 0, 0, 0}},      {{255, 255, 255, 255}, {9, 255, 255, 0}},
        {{0, 200, 201, 0}, {0, 200, 200, 0}},
    };
    std::vector<Stats> stored;
    for (const auto& c : cases) stored.push_back(c.stored);
    load(static_cast<int>(stored.size()), "A");
    const QByteArray bytes = header("0005", 1) + nameBytes("A") + dataBytes(stored);
    EXPECT_EQ(ApplyScoreBytes(bytes, state), ScoreBytesMatch::Found);
    for (int q = 1; q <= static_cast<int>(stored.size()); ++q) expectStats(q, cases[q - 1].read);
}

TEST_F(ScoreFileTest, ValuesPastTheEndOfAShortFileReadAsZero) {
    load(3, "A");
    // The file ends after three of question 1's four bytes. The missing history and every later
    // question read as 0, not as the fresh default of Tei 5.
    const QByteArray bytes = header("0003", 1) + nameBytes("A") + QByteArray::fromHex("070605");
    EXPECT_EQ(ApplyScoreBytes(bytes, state), ScoreBytesMatch::Found);
    expectStats(1, {7, 6, 5, 0});
    expectStats(2, {0, 0, 0, 0});
    expectStats(3, {0, 0, 0, 0});

    load(3, "");
    // The count and the name field are cut off: no record begins inside the file.
    EXPECT_EQ(ApplyScoreBytes(header("0003", 1).left(21), state), ScoreBytesMatch::NotFound);
    EXPECT_EQ(state.QuestionSet.StudentCount, 0);
}

TEST_F(ScoreFileTest, FileShorterThanItsTimeStampCountsAsChanged) {
    // The file stops one byte before the end of the stamp at offset 20, so no stamp can match. The
    // old file is then handled like one made for a changed question file.
    writeFile(scorePath, header("0003", 1).left(19));
    read(3, "A");
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(state.ScoreMode, 1);
    expectStats(1, {5, 0, 0, 0});
}

// The stored student count is cut down to the whole records the file holds, 28 bytes each here. A
// count of 0x7FFF becomes 0 or 1. A count read as −1 over 28 + 27 bytes becomes 1. Counts of 0 or
// 1 below the records present stay as stored.
TEST_F(ScoreFileTest, StudentCountIsKeptToTheRecordsInTheFile) {
    const QByteArray oneRecord = nameBytes("X") + dataBytes({{1, 1, 1, 1}, {1, 1, 1, 1}});
    const struct {
        const char* what;
        int storedCount;
        QByteArray records;
        QString student;
        ScoreBytesMatch match;
        int studentCount;
    } cases[] = {
        {"huge count, no record", 0x7FFF, {}, "", ScoreBytesMatch::NotFound, 0},
        {"huge count, one record", 0x7FFF, oneRecord, "Y", ScoreBytesMatch::NotFound, 1},
        {"huge count, record found", 0x7FFF, oneRecord, "X", ScoreBytesMatch::Found, 1},
        {"negative count counts the whole records", 0xFFFF, oneRecord + oneRecord.left(27), "X",
         ScoreBytesMatch::Found, 1},
        {"zero count stays", 0, oneRecord, "X", ScoreBytesMatch::NotFound, 0},
        {"count below the records", 1, oneRecord + oneRecord, "", ScoreBytesMatch::NotFound, 1},
    };
    for (const auto& c : cases) {
        load(2, c.student);
        // The count digits 0002 match the two questions loaded.
        const QByteArray bytes = "mnr 0.450002" + kModifiedStamp + le16(c.storedCount) + c.records;
        EXPECT_EQ(ApplyScoreBytes(bytes, state), c.match) << c.what;
        EXPECT_EQ(state.QuestionSet.StudentCount, c.studentCount) << c.what;
    }
}

TEST_F(ScoreFileTest, AppendAfterAHugeCountWritesTheNextRecordInTheFile) {
    // The header claims 0x7FFF students but holds one record. The appended record goes right after
    // it, at 22 + 28 = 50, and the count is rewritten to 2; question 2 was never set, so it saves
    // as 5, 0, 0, 0.
    writeFile(scorePath,
              header("0002", 0x7FFF) + nameBytes("X") + dataBytes({{1, 1, 1, 1}, {1, 1, 1, 1}}));
    read(2, "Y");
    ASSERT_EQ(state.ScoreMode, 2);
    set(1, {4, 4, 4, 4});
    save();
    const QByteArray bytes = readFile(scorePath);
    EXPECT_EQ(bytes.size(), 22 + 2 * 28);
    EXPECT_EQ(bytes.mid(20, 2), le16(2));
    EXPECT_EQ(bytes.mid(50), nameBytes("Y") + dataBytes({{4, 4, 4, 4}, {5, 0, 0, 0}}));
}

TEST_F(ScoreFileTest, AppendAfterANegativeCountKeepsEveryRecord) {
    const QByteArray records = nameBytes("X") + dataBytes({{1, 1, 1, 1}, {1, 1, 1, 1}}) +
                               nameBytes("Z") + dataBytes({{2, 2, 2, 2}, {2, 2, 2, 2}});
    // Counts of −1 and −32768 read as negative. The new record goes after both records, at 22 + 2
    // × 28 = 78, and the count becomes 3.
    for (int count : {-1, -32768}) {
        writeFile(scorePath, header("0002", count) + records);
        read(2, "Y");
        ASSERT_EQ(state.ScoreMode, 2) << count;
        set(1, {4, 4, 4, 4});
        save();
        const QByteArray bytes = readFile(scorePath);
        EXPECT_EQ(bytes.mid(20, 2), le16(3)) << count;
        EXPECT_EQ(bytes.mid(22, 56), records) << count << ": records 1 and 2 stay";
        EXPECT_EQ(bytes.mid(78), nameBytes("Y") + dataBytes({{4, 4, 4, 4}, {5, 0, 0, 0}})) << count;
    }
}

TEST_F(ScoreFileTest, CountFieldHoldsAtMost9999) {
    read(10000, "A");
    save();
    const QByteArray bytes = readFile(scorePath);
    // The four-digit field cannot show 10000, so 9999 is written, yet all 10000 questions follow:
    // 22 + 20 + 40000 bytes. Reading back still reaches question 10000.
    EXPECT_EQ(bytes.mid(8, 4), "9999");
    EXPECT_EQ(bytes.size(), 22 + 20 + 4 * 10000);

    read(10000, "A");
    EXPECT_EQ(state.StudentIndex, 1);
    expectStats(10000, {5, 0, 0, 0});
}

TEST_F(ScoreFileTest, FileGoneBeforeAnUpdateOrAppendIsCreatedAnew) {
    // In both update mode 0 and append mode 2, a score file removed after the read makes the save
    // write a new one-record file of 22 + 20 + 16 bytes, with no .bak because there is nothing to
    // back up.
    for (int mode : {0, 2}) {
        readAndSave(4, "A", 1);
        read(4, mode == 0 ? "A" : "B");
        ASSERT_EQ(state.ScoreMode, mode);
        ASSERT_TRUE(QFile::remove(scorePath));
        set(1, {8, 8, 8, 8});
        save();
        const QByteArray bytes = readFile(scorePath);
        EXPECT_EQ(bytes.size(), 22 + 36) << "mode " << mode;
        EXPECT_EQ(bytes.mid(20, 2), le16(1)) << "mode " << mode;
        EXPECT_EQ(bytes.mid(42, 4), dataBytes({{8, 8, 8, 8}})) << "mode " << mode;
        EXPECT_EQ(state.StudentIndex, 1);
        EXPECT_EQ(state.QuestionSet.StudentCount, 1);
        EXPECT_FALSE(QFileInfo::exists(scorePath + ".bak"));
    }
}

TEST_F(ScoreFileTest, UnreadableScoreFileIsTakenAsMissing) {
    // A FIFO or a device must not hang the load, nor be replaced by the next save.
    const std::function<void()> unreadable[] = {
        [&] { ASSERT_TRUE(QDir(dir.path()).mkdir("drill.SCR")); },
        [&] { ASSERT_EQ(mkfifo(QFile::encodeName(scorePath).constData(), 0600), 0); },
        [&] { ASSERT_TRUE(QFile::link("/dev/zero", scorePath)); },
    };
    for (const auto& make : unreadable) {
        // Clears whatever the previous case left at the path, whether a folder, a file or a link.
        QDir(scorePath).removeRecursively();
        QFile::remove(scorePath);
        make();
        struct stat before {};
        // lstat describes the entry itself, not what a link points to, so inode and mode show
        // whether the entry was replaced.
        ASSERT_EQ(lstat(QFile::encodeName(scorePath).constData(), &before), 0);
        load(3, "A");
        host.messages.clear();
        state.LoadStatus = 1;
        ReadScores(state, host);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(state.LoadStatus, 1);
        EXPECT_EQ(state.ScoreMode, 1);
        expectStats(3, {5, 0, 0, 0});
        state.ScoresDirty = true;
        // The save is expected to fail rather than replace the entry.
        EXPECT_FALSE(WriteScores(state, host));
        struct stat after {};
        ASSERT_EQ(lstat(QFile::encodeName(scorePath).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

// The one message of a failed save, and the state left for the next try.
void expectSaveFailure(const FakeUiHost& host, const QString& path, const ProgramState& state,
                       int mode, int index, int count) {
    // The last message must be a fixed first line, the score file's path, then the reason in
    // parentheses; the length check makes sure the parentheses are not empty.
    ASSERT_FALSE(host.messages.empty());
    const MessageRequest& message = host.messages.back();
    const QString start = QStringLiteral("成績ファイルを保存できませんでした。\n") + path + "\n(";
    EXPECT_TRUE(message.text.startsWith(start)) << message.text.toStdString();
    EXPECT_TRUE(message.text.endsWith(")"));
    EXPECT_GT(message.text.size(), start.size() + 1) << "the reason is missing";
    EXPECT_EQ(message.title, QStringLiteral("Mnemora Win"));
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_EQ(message.icon, MessageIcon::Critical);
    // A failed save changes nothing: the data stays dirty and mode, index and count are as before,
    // so a later save can try again.
    EXPECT_TRUE(state.ScoresDirty);
    EXPECT_EQ(state.ScoreMode, mode);
    EXPECT_EQ(state.StudentIndex, index);
    EXPECT_EQ(state.QuestionSet.StudentCount, count);
}

TEST_F(ScoreFileTest, SaveIntoAFolderThatIsNotThereFails) {
    // A plain file named plain stands where the folder should be, so the score file path cannot be
    // written in any mode.
    writeFile(dir.filePath("plain"), "a file, not a folder");
    questionPath = dir.filePath("plain/drill.mnr");
    const QString path = dir.filePath("plain/drill.SCR");
    // Each case gives mode, StudentIndex and StudentCount: a new file, an update of record 2 of 3,
    // and an append to 3 records.
    const struct { int mode, index, count; } cases[] = {{1, 0, 0}, {0, 2, 3}, {2, 0, 3}};
    for (const auto& c : cases) {
        load(2, "A");
        host.messages.clear();
        state.ScoreMode = static_cast<int16_t>(c.mode);
        state.StudentIndex = static_cast<int16_t>(c.index);
        state.QuestionSet.StudentCount = static_cast<int16_t>(c.count);
        state.ScoresDirty = true;
        EXPECT_FALSE(WriteScores(state, host)) << "mode " << c.mode;
        EXPECT_EQ(host.messages.size(), 1u) << "mode " << c.mode;
        expectSaveFailure(host, path, state, c.mode, c.index, c.count);
    }
}

TEST_F(ScoreFileTest, SaveOnAFullDiskLeavesTheOldFileWhole) {
    // The file is 22 + 420 = 442 bytes. Under the limit of 100, neither updating A (mode 0) nor
    // appending B (mode 2) may change it or leave a temporary file.
    readAndSave(100, "A", 1);
    const QByteArray old = readFile(scorePath);
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files);
    for (const QString student : {"A", "B"}) {
        read(100, student);
        const int16_t mode = state.ScoreMode;
        const int16_t index = state.StudentIndex;
        set(1, {9, 9, 9, 9});
        host.messages.clear();
        state.ScoresDirty = true;
        bool saved = true;
        {
            const FileSizeLimit limit(100);
            saved = WriteScores(state, host);
        }
        EXPECT_FALSE(saved) << "mode " << mode;
        EXPECT_EQ(host.messages.size(), 1u);
        expectSaveFailure(host, scorePath, state, mode, index, 1);
        EXPECT_EQ(readFile(scorePath), old) << "mode " << mode;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), entries) << "a temporary file is left";
    }
}

TEST_F(ScoreFileTest, OldFileThatCannotBeReadIsNamedAsTheCauseAndKeptWhole) {
    // A non-empty folder at the score path reads as missing (mode 1). The save must then fail and
    // name the unreadable old file, and the folder stays with no backup made.
    ASSERT_TRUE(QDir(dir.path()).mkpath("drill.SCR/inside"));
    read(4, "A");
    ASSERT_EQ(state.ScoreMode, 1);
    host.messages.clear();
    state.ScoresDirty = true;
    EXPECT_FALSE(WriteScores(state, host));
    ASSERT_EQ(host.messages.size(), 1u);
    expectSaveFailure(host, scorePath, state, 1, 0, 0);
    const QString& text = host.messages[0].text;
    EXPECT_FALSE(text.contains(".bak")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("以前の成績ファイルを読み込めません")))
        << text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("drill.SCR/inside")));
    EXPECT_FALSE(QFileInfo::exists(scorePath + ".bak"));
}

TEST_F(ScoreFileTest, ReplacementWithoutABackupIsNotMade) {
    readAndSave(4, "A", 1);
    const QByteArray old = readFile(scorePath);
    // The question file is made a day newer so that the save would replace the old file. A
    // non-empty folder at the .bak path blocks the backup, so the save must fail and keep the old
    // file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("drill.SCR.bak/inside"));
    setModified(questionPath, kModified.addDays(1));
    read(4, "A");
    ASSERT_EQ(state.ScoreMode, 1);
    host.messages.clear();
    state.ScoresDirty = true;
    EXPECT_FALSE(WriteScores(state, host));
    EXPECT_EQ(host.messages.size(), 1u);
    expectSaveFailure(host, scorePath, state, 1, 0, 0);
    EXPECT_EQ(readFile(scorePath), old);
}

}  // namespace
