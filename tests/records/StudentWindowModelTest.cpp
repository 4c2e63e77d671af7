/*
 * Tests StudentWindowModel, the logic behind the student window. It covers loading the roster of
 * CP932 names, selection, registering, deleting, and choosing a student; choosing saves the
 * current student's scores and reads the chosen one's. Each test has a temporary folder, a
 * ProgramState and a host that answers input boxes from a queue and records messages. open()
 * builds a fresh model on the roster and loads it, as the window does. Roster and score files are
 * checked byte for byte, and failures are caused by unreadable entries, missing folders and a file
 * size limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "program/ProgramState.h"
#include "questionbank/Cp932.h"
#include "records/ScoreFile.h"
#include "records/StudentWindowCommand.h"
#include "records/StudentWindowModel.h"
#include "shell/ReadQuestionFile.h"
#include "support/FakeUiHost.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

namespace {

// Also keeps the title and default text of every input box.
class InputRecordingHost : public FakeUiHost {
  public:
    // Records the title and default text, then lets FakeUiHost supply the queued answer and record
    // the prompt.
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& initial) override {
        inputTitles.push_back(title);
        inputDefaults.push_back(initial);
        return FakeUiHost::inputBox(prompt, title, initial);
    }
    std::vector<QString> inputTitles;
    std::vector<QString> inputDefaults;
};

// One CP932 name per line, each ended by CR LF, as the roster is stored: {"A", "B"} gives
// A\r\nB\r\n.
QByteArray rosterBytes(const QStringList& names) {
    QByteArray bytes;
    for (const QString& name : names) bytes += Cp932::encode(name) + "\r\n";
    return bytes;
}

struct Stats {
    int tei, ask, cor, history;
};

// Every question file loaded here has three questions, so each score record is 20 + 3 × 4 = 32
// bytes.
constexpr int kQuestions = 3;

class StudentWindowModelTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString rosterPath() const { return path(QStringLiteral("student.dat")); }
    QString scorePath() const { return path(QStringLiteral("drill.SCR")); }

    void writeRoster(const QStringList& names) { writeFile(rosterPath(), rosterBytes(names)); }

    // A model opened on the roster in the temporary folder, as the window's load does.
    StudentWindowModel& open() {
        // emplace replaces any earlier model, so each call starts from what is on disk and in
        // state at that moment.
        model.emplace(state, host, rosterPath());
        model->load();
        return *model;
    }

    // Loads a native question file of three questions for `student`.
    void loadQuestionFile(const QString& student) {
        QByteArray text =
            "MNR\r\n0.45\r\n" + Cp932::encode(QStringLiteral("テスト")) + "\r\n1\r\n3\r\n*QAA\r\n";
        for (int q = 1; q <= kQuestions; ++q)
            text += "3,0\r\nq" + QByteArray::number(q) + "\r\na\r\n;\r\n";
        text += "<\r\n";
        const QString questionFile = path(QStringLiteral("drill.mnr"));
        // Written only once. A second call for another student reads the same file with the same
        // modification time, so the score file saved for the first student still matches its
        // stamp.
        if (!QFile::exists(questionFile)) writeFile(questionFile, text);
        state.CurrentStudent = student;
        state.QuestionSet.FilePath = questionFile;
        ReadQuestionFile(state, host);
        ASSERT_EQ(state.LoadStatus, 1);
        ASSERT_EQ(state.QuestionSet.QCount, kQuestions);
    }

    void setStats(const std::array<Stats, kQuestions>& stats) {
        for (int q = 1; q <= kQuestions; ++q) {
            Question& question = state.Questions(q);
            question.Tei = static_cast<int16_t>(stats[q - 1].tei);
            question.AskCount = static_cast<int16_t>(stats[q - 1].ask);
            question.CorCount = static_cast<int16_t>(stats[q - 1].cor);
            question.History = static_cast<int16_t>(stats[q - 1].history);
        }
    }

    void expectStats(const std::array<Stats, kQuestions>& stats) const {
        for (int q = 1; q <= kQuestions; ++q) {
            const Question& question = state.Questions(q);
            EXPECT_EQ(question.Tei, stats[q - 1].tei) << "question " << q;
            EXPECT_EQ(question.AskCount, stats[q - 1].ask) << "question " << q;
            EXPECT_EQ(question.CorCount, stats[q - 1].cor) << "question " << q;
            EXPECT_EQ(question.History, stats[q - 1].history) << "question " << q;
        }
    }

    // The score file's record r (1-based) as its name field and question bytes.
    static QByteArray record(const QByteArray& bytes, int r) {
        // Record r starts at 22 + (r − 1) × 32, so record 2 starts at 54.
        return bytes.mid(22 + (r - 1) * (20 + 4 * kQuestions), 20 + 4 * kQuestions);
    }
    // The expected record: the CP932 name padded with zeros to 20 bytes, then tei, ask, cor and
    // history for each question.
    static QByteArray recordOf(const QString& name, const std::array<Stats, kQuestions>& stats) {
        QByteArray bytes = Cp932::encode(name);
        bytes.append(QByteArray(20 - bytes.size(), '\0'));
        for (const Stats& s : stats) {
            bytes.append(static_cast<char>(s.tei));
            bytes.append(static_cast<char>(s.ask));
            bytes.append(static_cast<char>(s.cor));
            bytes.append(static_cast<char>(s.history));
        }
        return bytes;
    }

    // Student "B" has a record in the score file; "A" is current with statistics not yet saved.
    void prepareUnsavedTest() {
        loadQuestionFile(QStringLiteral("B"));
        setStats(statsB);
        // B's statistics are saved first, which makes B record 1 of the score file.
        ASSERT_TRUE(WriteScores(state, host));
        loadQuestionFile(QStringLiteral("A"));
        setStats(statsA);
        // A's statistics are marked unsaved, so choosing another student must write them before
        // reading.
        state.ScoresDirty = true;
        // A is row 0 and B row 1, so open() selects row 0 for the current student A.
        writeRoster({QStringLiteral("A"), QStringLiteral("B")});
    }

    // The two students get different values, so any mix-up between records shows.
    const std::array<Stats, kQuestions> statsA{{{7, 4, 3, 5}, {2, 9, 1, 80}, {0, 1, 0, 1}}};
    const std::array<Stats, kQuestions> statsB{{{9, 2, 2, 8}, {6, 3, 1, 7}, {1, 6, 2, 242}}};

    QTemporaryDir dir;
    ProgramState state;
    InputRecordingHost host;
    std::optional<StudentWindowModel> model;
};

// --- Opening the window ---

TEST_F(StudentWindowModelTest, LoadSelectsTheFirstEntryEqualToTheCurrentStudent) {
    // Selection is the first row equal to the current name, duplicates included, and an empty line
    // counts as a name.
    const struct {
        const char* what;
        QStringList roster;
        QString current;
        int selected;
    } cases[] = {
        {"first of duplicates", {"A", "B", "B"}, "B", 1},
        {"first entry", {"A", "B"}, "A", 0},
        {"the empty name is a student", {"A", "", "B"}, "", 1},
        {"full-width name", {"A", QStringLiteral("山田")}, QStringLiteral("山田"), 1},
    };
    for (const auto& c : cases) {
        writeRoster(c.roster);
        state.CurrentStudent = c.current;
        const StudentWindowModel& m = open();
        EXPECT_EQ(m.names(), c.roster) << c.what;
        EXPECT_EQ(m.selectedRow(), c.selected) << c.what;
        EXPECT_TRUE(m.deleteEnabled()) << c.what;
        EXPECT_TRUE(m.okEnabled()) << c.what;
        EXPECT_FALSE(m.closed()) << c.what;
    }
}

TEST_F(StudentWindowModelTest, CurrentStudentNotInTheListSelectsNothingUntilAClick) {
    // The comparison is exact, so a case difference or a trailing blank means no match, and an
    // empty current name matches only an empty line. Delete and OK then stay off until a row is
    // clicked.
    const struct {
        const char* what;
        QString current;
    } cases[] = {
        {"absent", "Z"},
        {"comparison is exact: case", "a"},
        {"comparison is exact: trailing blank", "A "},
        {"empty name without an empty line", ""},
    };
    for (const auto& c : cases) {
        writeRoster({"A", "B"});
        state.CurrentStudent = c.current;
        StudentWindowModel& m = open();
        EXPECT_EQ(m.selectedRow(), -1) << c.what;
        EXPECT_FALSE(m.deleteEnabled()) << c.what;
        EXPECT_FALSE(m.okEnabled()) << c.what;

        m.listClicked(1);
        EXPECT_EQ(m.selectedRow(), 1) << c.what;
        EXPECT_TRUE(m.deleteEnabled()) << c.what;
        EXPECT_TRUE(m.okEnabled()) << c.what;
    }
}

TEST_F(StudentWindowModelTest, MissingRosterGivesAnEmptyListWithoutAMessage) {
    // A missing roster gives an empty list, and opening does not create the file.
    const StudentWindowModel& m = open();
    EXPECT_TRUE(m.names().isEmpty());
    EXPECT_EQ(m.selectedRow(), -1);
    EXPECT_FALSE(m.okEnabled());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(QFile::exists(rosterPath())) << "opening never writes the roster";
}

// A roster that is there but cannot be read must never be replaced by the few names
// registered since: that would drop every name it held.
TEST_F(StudentWindowModelTest, UnreadableRosterIsReportedOnceAndNeverOverwritten) {
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"folder", [&] { ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("student.dat/in"))); }},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(rosterPath()).constData(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(rosterPath()).removeRecursively();
        QFile::remove(rosterPath());
        c.make();
        struct stat before {};
        ASSERT_EQ(lstat(QFile::encodeName(rosterPath()).constData(), &before), 0);
        host.messages.clear();
        // An answer is queued so that a prompt, if one were shown, would have something to
        // register.
        host.inputAnswers = {QStringLiteral("Bob")};
        StudentWindowModel& m = open();
        ASSERT_EQ(host.messages.size(), 1u);
        const MessageRequest& message = host.messages[0];
        EXPECT_TRUE(message.text.contains(rosterPath())) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(QRegularExpression(QStringLiteral("\\(.+\\)$"))))
            << "the reason is named: " << message.text.toStdString();
        EXPECT_EQ(message.icon, MessageIcon::Critical);
        EXPECT_TRUE(m.names().isEmpty());
        EXPECT_FALSE(m.registerEnabled());

        // Both clicks must do nothing: no prompt, no second message and no write to the entry.
        m.registerClicked();
        m.deleteClicked();
        EXPECT_EQ(host.messages.size(), 1u) << "said once";
        EXPECT_TRUE(host.inputPrompts.empty()) << "no name is asked for";
        struct stat after {};
        ASSERT_EQ(lstat(QFile::encodeName(rosterPath()).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_TRUE(m.names().isEmpty());
    }
    // Once the file can be read again, the next opening may write it.
    QFile::remove(rosterPath());
    writeRoster({"Ann"});
    EXPECT_TRUE(open().registerEnabled());
}

TEST_F(StudentWindowModelTest, LostSelectionKeepsTheChosenRowForDeleteAndOk) {
    writeRoster({"A", "B", "C"});
    state.CurrentStudent = QStringLiteral("Z");
    StudentWindowModel& m = open();
    // Clearing the selection before any click leaves the row at −1.
    m.listSelectionCleared();
    EXPECT_EQ(m.selectedRow(), -1) << "nothing chosen yet stays so";
    EXPECT_FALSE(m.deleteEnabled());

    m.listClicked(1);
    // After a click, clearing the list's selection keeps row 1 as the chosen row, so delete still
    // acts on B.
    m.listSelectionCleared();
    EXPECT_EQ(m.selectedRow(), 1);
    EXPECT_TRUE(m.deleteEnabled());
    m.deleteClicked();
    EXPECT_EQ(m.names(), QStringList({"A", "C"}));
    // Deleting moves the selection to row 0, and OK after another clear chooses A.
    EXPECT_EQ(m.selectedRow(), 0);
    m.listSelectionCleared();
    m.okClicked();
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("A"));
}

TEST_F(StudentWindowModelTest, ClickOutsideTheListChangesNothing) {
    writeRoster({"A"});
    StudentWindowModel& m = open();
    // Rows −1, 1 and 5 all lie outside a one-name list, so neither a click nor a double click may
    // select or close.
    for (int row : {-1, 1, 5}) {
        m.listClicked(row);
        EXPECT_EQ(m.selectedRow(), -1) << row;
        EXPECT_FALSE(m.okEnabled()) << row;
        m.listDoubleClicked(row);
        EXPECT_FALSE(m.closed()) << row;
    }
}

// --- Registering ---

TEST_F(StudentWindowModelTest, RegisterAsksWithTheTitlePromptAndEmptyDefault) {
    host.inputAnswers.push_back(QStringLiteral("A"));
    // The host keeps the prompt, title and default so all three can be checked.
    open().registerClicked();
    ASSERT_EQ(host.inputPrompts.size(), 1u);
    EXPECT_EQ(host.inputPrompts[0],
              QStringLiteral("名前を入力してください。\r\n（全角１０文字以内）"));
    EXPECT_EQ(host.inputTitles[0], QStringLiteral("新規登録"));
    EXPECT_EQ(host.inputDefaults[0], QString());
}

// Names are cut to 20 Shift-JIS bytes. Eleven full-width characters are 22 bytes, so 10 stay.
// Nineteen letters plus あ would be 21 bytes, so あ is dropped whole. Eighteen letters plus あ are
// exactly 20 and stay. Each half-width kana counts as one byte.
TEST_F(StudentWindowModelTest, RegisteredNamesAreCutToTwentyShiftJisBytes) {
    const struct {
        const char* what;
        QString typed;
        QString stored;
    } cases[] = {
        {"11 full-width store 10", QStringLiteral("あいうえおかきくけこさ"),
         QStringLiteral("あいうえおかきくけこ")},
        {"25 half-width store 20", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
        {"double-byte character across the limit is dropped whole",
         QStringLiteral("abcdefghijklmnopqrsあ"), "abcdefghijklmnopqrs"},
        {"exactly 20 bytes stays", QStringLiteral("abcdefghijklmnopqrあ"),
         QStringLiteral("abcdefghijklmnopqrあ")},
        {"half-width kana are one byte", QStringLiteral("ｱ").repeated(25),
         QStringLiteral("ｱ").repeated(20)},
        {"an input method's wave dash becomes the file's", QStringLiteral("山田〜"),
         QStringLiteral("山田～")},
        {"a character without a Shift-JIS form becomes ?", QStringLiteral("A\U0001F600"), "A?"},
    };
    for (const auto& c : cases) {
        // Each case starts with no roster, so the file written holds only the new name.
        QFile::remove(rosterPath());
        host.inputAnswers.push_back(c.typed);
        StudentWindowModel& m = open();
        m.registerClicked();
        EXPECT_EQ(m.names(), QStringList{c.stored}) << c.what;
        EXPECT_EQ(readFile(rosterPath()), rosterBytes({c.stored})) << c.what;
    }
}

TEST_F(StudentWindowModelTest, RegisterAppendsWithoutChangingTheSelection) {
    const struct {
        const char* what;
        QString current;
        int selected;
        bool enabled;
    } cases[] = {
        {"nothing selected stays disabled", "Z", -1, false},
        {"a selection stays", "B", 1, true},
    };
    // Registering appends to the list and the file but keeps whatever selection there was; it
    // never changes the current student or closes the window.
    for (const auto& c : cases) {
        writeRoster({"A", "B"});
        state.CurrentStudent = c.current;
        host.inputAnswers.push_back(QStringLiteral("C"));
        StudentWindowModel& m = open();
        m.registerClicked();
        EXPECT_EQ(m.names(), (QStringList{"A", "B", "C"})) << c.what;
        EXPECT_EQ(readFile(rosterPath()), "A\r\nB\r\nC\r\n") << c.what;
        EXPECT_EQ(m.selectedRow(), c.selected) << c.what;
        EXPECT_EQ(m.deleteEnabled(), c.enabled) << c.what;
        EXPECT_EQ(m.okEnabled(), c.enabled) << c.what;
        EXPECT_EQ(state.CurrentStudent, c.current) << c.what;
        EXPECT_FALSE(m.closed()) << c.what;
    }
}

TEST_F(StudentWindowModelTest, EmptyOrCancelledRegistrationChangesNothing) {
    const QByteArray before = "A\r\nB\r\n";
    writeFile(rosterPath(), before);
    const QDateTime written = QFileInfo(rosterPath()).lastModified();
    // The modification time is moved 100 seconds back, so a rewrite within the same second would
    // still show.
    setModified(rosterPath(), written.addSecs(-100));
    // An empty answer and a cancelled box (nullopt) must both leave the list and the file alone.
    host.inputAnswers = {QString(), std::nullopt};
    StudentWindowModel& m = open();
    m.registerClicked();
    m.registerClicked();
    EXPECT_EQ(host.inputPrompts.size(), 2u);
    EXPECT_EQ(m.names(), (QStringList{"A", "B"}));
    EXPECT_EQ(readFile(rosterPath()), before);
    EXPECT_EQ(QFileInfo(rosterPath()).lastModified(), written.addSecs(-100)) << "file rewritten";
}

TEST_F(StudentWindowModelTest, OverlongLineIsShownCutAndSavedCutAfterTheNextChange) {
    // A 25-byte line is shown as its first 20 bytes. The file keeps the long line until a change
    // writes the whole list, cut names included.
    writeFile(rosterPath(), "abcdefghijklmnopqrstuvwxy\r\nB\r\n");
    StudentWindowModel& m = open();
    EXPECT_EQ(m.names(), (QStringList{"abcdefghijklmnopqrst", "B"}));
    host.inputAnswers.push_back(QStringLiteral("C"));
    m.registerClicked();
    EXPECT_EQ(readFile(rosterPath()), "abcdefghijklmnopqrst\r\nB\r\nC\r\n");
}

// --- Deleting ---

TEST_F(StudentWindowModelTest, DeleteRemovesTheSelectedEntryAndSelectsTheFirst) {
    writeRoster({"A", "B", "C"});
    state.CurrentStudent = QStringLiteral("B");
    StudentWindowModel& m = open();
    // B is selected as the current student. Deleting it removes row 1 and moves the selection to
    // row 0.
    m.deleteClicked();
    EXPECT_EQ(m.names(), (QStringList{"A", "C"}));
    EXPECT_EQ(readFile(rosterPath()), "A\r\nC\r\n");
    EXPECT_EQ(m.selectedRow(), 0);
    EXPECT_TRUE(m.deleteEnabled());
    EXPECT_TRUE(m.okEnabled());
    EXPECT_FALSE(m.closed());
}

TEST_F(StudentWindowModelTest, DeletingTheOnlyEntryEmptiesListAndFile) {
    writeRoster({"A"});
    state.CurrentStudent = QStringLiteral("A");
    StudentWindowModel& m = open();
    m.deleteClicked();
    EXPECT_TRUE(m.names().isEmpty());
    EXPECT_EQ(m.selectedRow(), -1);
    EXPECT_FALSE(m.deleteEnabled());
    EXPECT_FALSE(m.okEnabled());
    // The file is kept but emptied, not removed.
    ASSERT_TRUE(QFile::exists(rosterPath()));
    EXPECT_EQ(QFileInfo(rosterPath()).size(), 0);
}

TEST_F(StudentWindowModelTest, DeletingTheCurrentStudentKeepsHimCurrentAndHisScores) {
    prepareUnsavedTest();
    const QByteArray scores = readFile(scorePath());
    StudentWindowModel& m = open();
    ASSERT_EQ(m.selectedRow(), 0);
    // Deleting changes only the roster: A stays current with unsaved statistics, and the score
    // file is untouched.
    m.deleteClicked();
    EXPECT_EQ(m.names(), QStringList{"B"});
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("A"));
    EXPECT_TRUE(state.ScoresDirty);
    expectStats(statsA);
    EXPECT_EQ(readFile(scorePath()), scores);
}

TEST_F(StudentWindowModelTest, DeleteWithNothingSelectedDoesNothing) {
    writeRoster({"A"});
    StudentWindowModel& m = open();
    // Nothing is selected here, so delete has no row to act on and the file stays as written.
    m.deleteClicked();
    EXPECT_EQ(m.names(), QStringList{"A"});
    EXPECT_EQ(readFile(rosterPath()), "A\r\n");
}

// --- A roster that cannot be written ---

TEST_F(StudentWindowModelTest, UnwritableRosterIsReportedOnceAndTheListKeepsTheChange) {
    const struct {
        const char* what;
        QStringList roster;
        QString current;
        bool registering;
        QStringList shown;
    } cases[] = {
        {"registering", {"Alice"}, "Z", true, {"Alice", "Bob"}},
        {"deleting", {"Alice", "Bob"}, "Bob", false, {"Alice"}},
    };
    for (const auto& c : cases) {
        writeRoster(c.roster);
        state.CurrentStudent = c.current;
        host.messages.clear();
        host.inputAnswers = {QStringLiteral("Bob")};
        StudentWindowModel& m = open();
        {
            // Under the limit of 4 bytes the roster save is expected to fail. The list must still
            // show the change, with one message naming the path and a reason, the old file whole
            // and no temporary file left.
            const FileSizeLimit full(4);
            c.registering ? m.registerClicked() : m.deleteClicked();
        }
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        const MessageRequest& message = host.messages[0];
        EXPECT_EQ(message.title, QStringLiteral("Mnemora Win")) << c.what;
        EXPECT_EQ(message.icon, MessageIcon::Critical) << c.what;
        EXPECT_EQ(message.buttons, MessageButtons::Ok) << c.what;
        EXPECT_TRUE(message.text.startsWith(
            QStringLiteral("スチューデントの一覧を保存できませんでした。\n") + rosterPath() +
            u'\n'))
            << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(QRegularExpression(QStringLiteral("\n\\(.+\\)$"))))
            << "the reason is named: " << message.text.toStdString();
        EXPECT_EQ(m.names(), c.shown) << c.what;
        EXPECT_EQ(readFile(rosterPath()), rosterBytes(c.roster)) << c.what << ": old file whole";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"student.dat"}))
            << c.what << ": no temporary file left";
        EXPECT_FALSE(m.closed()) << c.what;
    }
}

TEST_F(StudentWindowModelTest, RosterInAMissingFolderIsReported) {
    host.inputAnswers.push_back(QStringLiteral("Bob"));
    // The roster's folder does not exist. Registering still shows Bob in the list, and the message
    // names the path.
    StudentWindowModel m(state, host, path(QStringLiteral("gone/student.dat")));
    m.load();
    m.registerClicked();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains(path(QStringLiteral("gone/student.dat"))));
    EXPECT_EQ(m.names(), QStringList{"Bob"});
}

// --- Choosing a student ---

TEST_F(StudentWindowModelTest, ChoosingTheCurrentStudentTouchesNoScoreFile) {
    loadQuestionFile(QStringLiteral("A"));
    setStats(statsA);
    state.ScoresDirty = true;
    writeRoster({"A", "B"});
    StudentWindowModel& m = open();
    ASSERT_EQ(m.selectedRow(), 0);
    // A is already current, so OK neither saves nor reads scores: no score file appears and the
    // unsaved statistics stay.
    m.okClicked();
    EXPECT_TRUE(m.closed());
    EXPECT_TRUE(m.accepted());
    EXPECT_FALSE(QFile::exists(scorePath())) << "written";
    expectStats(statsA);  // a read would have reset them
    EXPECT_TRUE(state.ScoresDirty);
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("A"));
}

TEST_F(StudentWindowModelTest, ChoosingBeforeAnyFileWasLoadedOnlyChangesTheStudent) {
    // No question file was read into this state, so choosing B only changes the name. Tei 7
    // surviving shows no scores were read, and no score file is written.
    state.ScoresDirty = true;
    state.LoadStatus = 1;
    state.Questions.reset(1);
    state.Questions(1).Tei = 7;
    writeRoster({"A", "B"});
    state.CurrentStudent = QStringLiteral("A");
    StudentWindowModel& m = open();
    m.listClicked(1);
    m.okClicked();
    EXPECT_TRUE(m.closed());
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("B"));
    EXPECT_EQ(state.LoadStatus, 1);
    EXPECT_EQ(state.Questions(1).Tei, 7);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"student.dat"}));
}

TEST_F(StudentWindowModelTest, ChoosingAnotherStudentSavesThePreviousThenReadsTheNew) {
    prepareUnsavedTest();
    StudentWindowModel& m = open();
    ASSERT_EQ(m.selectedRow(), 0);
    m.listClicked(1);
    // OK on B first saves A, appending it as record 2 after B's record 1, then reads B's record:
    // mode 0, index 1 and B's values, with the dirty flag cleared.
    m.okClicked();

    EXPECT_TRUE(m.closed());
    EXPECT_TRUE(m.accepted());
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("B"));
    EXPECT_FALSE(state.ScoresDirty);
    expectStats(statsB);
    EXPECT_EQ(state.ScoreMode, 0);
    EXPECT_EQ(state.StudentIndex, 1);

    const QByteArray bytes = readFile(scorePath());
    EXPECT_EQ(bytes.size(), 22 + 2 * (20 + 4 * kQuestions));
    // Student count 2, low byte first.
    EXPECT_EQ(bytes.mid(20, 2), QByteArray::fromHex("0200"));
    EXPECT_EQ(record(bytes, 1), recordOf(QStringLiteral("B"), statsB));
    EXPECT_EQ(record(bytes, 2), recordOf(QStringLiteral("A"), statsA));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(StudentWindowModelTest, ChoosingWithNothingUnsavedOnlyReads) {
    prepareUnsavedTest();
    state.ScoresDirty = false;
    const QByteArray before = readFile(scorePath());
    StudentWindowModel& m = open();
    // With nothing dirty, choosing B reads its record without writing, so the file stays byte for
    // byte.
    m.listDoubleClicked(1);
    EXPECT_TRUE(m.closed());
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("B"));
    expectStats(statsB);
    EXPECT_EQ(readFile(scorePath()), before);
}

TEST_F(StudentWindowModelTest, FailedSaveKeepsTheStudentAndTheWindowOpen) {
    prepareUnsavedTest();
    const QByteArray before = readFile(scorePath());
    StudentWindowModel& m = open();
    m.listClicked(1);
    {
        // The limit equals the file's current size, so appending A's 32-byte record must fail and
        // the choice must not go through.
        const FileSizeLimit full(before.size());
        m.okClicked();
    }
    EXPECT_EQ(host.messages.size(), 1u) << "only the score file's own message";
    EXPECT_FALSE(m.closed());
    EXPECT_FALSE(m.accepted());
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("A"));
    EXPECT_TRUE(state.ScoresDirty);
    expectStats(statsA);
    EXPECT_EQ(readFile(scorePath()), before);

    // Once the disk has room again the same choice goes through.
    m.okClicked();
    EXPECT_TRUE(m.closed());
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("B"));
    EXPECT_EQ(record(readFile(scorePath()), 2), recordOf(QStringLiteral("A"), statsA));
}

TEST_F(StudentWindowModelTest, DoubleClickChoosesTheEntry) {
    writeRoster({"A", "B"});
    state.CurrentStudent = QStringLiteral("Z");
    StudentWindowModel& m = open();
    // A double click both selects row 1 and chooses it, closing the window as accepted.
    m.listDoubleClicked(1);
    EXPECT_EQ(m.selectedRow(), 1);
    EXPECT_TRUE(m.closed());
    EXPECT_TRUE(m.accepted());
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("B"));
}

TEST_F(StudentWindowModelTest, CancelClosesWithoutChangingTheStudent) {
    prepareUnsavedTest();
    StudentWindowModel& m = open();
    m.listClicked(1);
    // Cancel closes the window unaccepted: the clicked row is not chosen and A's unsaved data
    // stays.
    m.cancelClicked();
    EXPECT_TRUE(m.closed());
    EXPECT_FALSE(m.accepted());
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("A"));
    EXPECT_TRUE(state.ScoresDirty);
    expectStats(statsA);
}

TEST_F(StudentWindowModelTest, OkWithNothingSelectedDoesNothing) {
    writeRoster({"A"});
    state.CurrentStudent = QStringLiteral("Z");
    StudentWindowModel& m = open();
    // With nothing selected, OK neither closes the window nor changes the current name.
    m.okClicked();
    EXPECT_FALSE(m.closed());
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("Z"));
}

TEST_F(StudentWindowModelTest, RegisteringAndDeletingLastEvenWhenCancelled) {
    writeRoster({"A", "B"});
    state.CurrentStudent = QStringLiteral("A");
    host.inputAnswers.push_back(QStringLiteral("C"));
    StudentWindowModel& m = open();
    m.registerClicked();
    m.deleteClicked();
    // Roster changes are written at once, so cancelling afterwards does not undo them; the delete
    // removed the selected A.
    m.cancelClicked();
    EXPECT_EQ(readFile(rosterPath()), "B\r\nC\r\n");
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("A"));
}

// --- The menu command ---

TEST_F(StudentWindowModelTest, ShowStudentWindowOpensTheRosterBesideTheProgram) {
    writeRoster({"A", "B"});
    // ProgramFolder ends in a slash; the roster is expected as student.dat in that folder.
    state.ProgramFolder = dir.path() + u'/';
    state.CurrentStudent = QStringLiteral("B");
    int shownCount = 0;
    // Stands in for the shown window: checks what it opens with, then picks row 0 and presses OK.
    auto window = [&shownCount](StudentWindowModel& shown) {
        ++shownCount;
        EXPECT_EQ(shown.names(), (QStringList{"A", "B"}));
        EXPECT_EQ(shown.selectedRow(), 1);
        shown.listClicked(0);
        shown.okClicked();
    };
    ShowStudentWindow(state, host, window);
    // The window callback must run exactly once.
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(state.CurrentStudent, QStringLiteral("A"));
}

}  // namespace
