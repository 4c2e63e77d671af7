/*
 * Exercises MainWindowModel against the fake host, settings store, test driver and answer model
 * supplied by ProgramModels. Each test gets a fresh temporary folder that is both the program
 * folder and the open dialog's starting folder, and SetUp loads the model from it so defaults and
 * stored settings are in place before any call. Files are opened through openCommandLine,
 * readMenu, readStartMenu or dropFiles; tests start through a scripted settings dialog;
 * closeRequested, sessionEnding and placesToSave cover quitting. Assertions read the shared
 * ProgramState, the host's recorded messages, dialogs and shell calls, and the settings store's
 * ordered write log.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "drill/EndMenuModel.h"
#include "drill/TestDriver.h"
#include "info/AboutBoxModel.h"
#include "lists/QuestionListModel.h"
#include "program/ProgramState.h"
#include "records/ScoreFile.h"
#include "records/StudentWindowModel.h"
#include "shell/MainWindowModel.h"
#include "support/FakeUiHost.h"
#include "support/ProgramModels.h"
#include "support/RecordingSettingsStore.h"
#include "support/TestFiles.h"
#include "views/AnswerWindowModel.h"

namespace {

// Inherits ProgramModels protectedly, so state, host, settings, driver, answer and model are
// reached by their bare names.
class MainWindowModelTest : public ::testing::Test, protected ProgramModels {
  protected:
    // The host's folder is set before load, so the program folder and the first open dialog both
    // point at the temporary folder; an invalid folder stops the test before anything is written.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        host.folder = dir.path();
        model.load(dir.path());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The settings dialog answers Start: every question, in file order.
    void scriptSettingsStart() {
        // Installed on the driver, the lambda writes its choices straight into the shared state
        // when the driver opens its settings dialog; TestLength and MatchCount follow QCount, so
        // they fit whichever file is loaded at that moment.
        driver.dialogs.settings = [this] {
            state.QuestionSet.ImpSel.fill(true);
            state.QuestionSet.TeiLimit = 9;
            state.OrderMode = 2;
            state.TestLength = state.QuestionSet.QCount;
            state.MatchCount = state.QuestionSet.QCount;
            state.LoadStatus = 1;
        };
    }

    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(MainWindowModelTest, StartsEmptyWithDefaults) {
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win"));
    EXPECT_EQ(model.helpLine(), QStringLiteral("F2キーでテストが始まります。"));
    EXPECT_EQ(model.left(), 15);
    EXPECT_EQ(model.top(), 15);
    EXPECT_EQ(state.CurrentStudent, QString());
    // ProgramFolder is the load folder with a trailing slash added.
    EXPECT_EQ(state.ProgramFolder, dir.path() + u'/');
    EXPECT_EQ(state.StudyStartTime, host.clock);
    EXPECT_EQ(state.TeiStepUp, 1);
    EXPECT_EQ(state.TeiStepDown, 2);
    EXPECT_EQ(state.Marks.ResultMarks[1], QStringLiteral("○ "));
    EXPECT_EQ(state.Marks.ModeCaptions[0], QStringLiteral("　ラ"));
    EXPECT_EQ(state.Marks.HistoryMarks[0], QStringLiteral("－ "));
    EXPECT_EQ(state.Marks.HistoryLetters[2], QStringLiteral("O"));

    // An empty command line opens nothing and shows no message, so Start and the question list
    // stay disabled.
    model.openCommandLine(QString());
    EXPECT_FALSE(model.menus().Start);
    EXPECT_FALSE(model.menus().ShowAllQList);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MainWindowModelTest, RestoresPlaceAndStudentFromTheStore) {
    // Stored values are read leniently: a blank before the digits still parses, while text that is
    // no number leaves the default 15.
    settings.raw().setValue(QStringLiteral("Window/Left"), QStringLiteral(" 915"));
    settings.raw().setValue(QStringLiteral("Window/Top"), QStringLiteral("abc"));
    settings.raw().setValue(QStringLiteral("Student/LastStudentName"), QStringLiteral("山田"));
    model.load(dir.path());
    EXPECT_EQ(model.left(), 915);
    EXPECT_EQ(model.top(), 15);  // not a number: the default
    EXPECT_EQ(model.studentName(), QStringLiteral("山田"));
}

// The stored name is compared with score-file names: it must be one such a field can hold.
TEST_F(MainWindowModelTest, StoredStudentIsReadAsTheScoreFileHoldsIt) {
    // Each row pairs a stored name with the name the model must hold after load: a wave dash
    // turned into its fullwidth form, 25 letters cut to 20, eleven kana cut to ten, and a letter
    // the field cannot hold turned into a question mark.
    const struct {
        QString stored;
        QString current;
    } cases[] = {
        {QStringLiteral("〜山田"), QStringLiteral("～山田")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), QStringLiteral("abcdefghijklmnopqrst")},
        {QStringLiteral("あ").repeated(11), QStringLiteral("あ").repeated(10)},
        {QStringLiteral("é"), QStringLiteral("?")},
    };
    for (const auto& c : cases) {
        settings.raw().setValue(QStringLiteral("Student/LastStudentName"), c.stored);
        model.load(dir.path());
        EXPECT_EQ(model.studentName(), c.current) << c.stored.toStdString();
    }
}

TEST_F(MainWindowModelTest, CommandLineOpensTheFileAndShowsItsTitle) {
    writeFile(path(QStringLiteral("lesson1.mnr")), nativeFile(QStringLiteral("英単語"), 3));
    // A bare name with no extension is resolved to lesson1.mnr in the program folder.
    model.openCommandLine(QStringLiteral("lesson1"));
    EXPECT_EQ(state.LoadStatus, 1);
    EXPECT_EQ(state.QuestionSet.FilePath, path(QStringLiteral("lesson1.mnr")));
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win - lesson1.mnr 英単語"));
    EXPECT_TRUE(model.menus().Start);
    EXPECT_TRUE(model.menus().ShowAllQList);
    EXPECT_TRUE(state.TestSettingsFromDefaults);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MainWindowModelTest, CommandLineKeepsCaseAndDotsInFolders) {
    QDir(dir.path()).mkpath(QStringLiteral("data.old"));
    writeFile(path(QStringLiteral("data.old/lesson1")), nativeFile(QStringLiteral("x"), 1));
    // A file named without an extension is opened as it is, and the dot in its folder name is not
    // taken for an extension.
    model.openCommandLine(path(QStringLiteral("data.old/lesson1")));
    EXPECT_EQ(state.QuestionSet.FileName, QStringLiteral("lesson1"));
    EXPECT_EQ(state.LoadStatus, 1);

    writeFile(path(QStringLiteral("Lesson2.MNR")), nativeFile(QStringLiteral("y"), 1));
    // The name keeps its case, both in FileName and in the caption.
    model.openCommandLine(QStringLiteral("Lesson2.MNR"));
    EXPECT_EQ(state.QuestionSet.FileName, QStringLiteral("Lesson2.MNR"));
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win - Lesson2.MNR y"));
}

TEST_F(MainWindowModelTest, UnreadableFileShowsOneMessageAndDisablesTheTest) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 2));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    ASSERT_TRUE(model.menus().Start);

    // The failing open comes after a good one: the earlier file is dropped, not kept, both menus
    // are disabled, exactly one message is shown and the missing folder is not created.
    model.openCommandLine(path(QStringLiteral("no such folder/b.mnr")));
    EXPECT_EQ(state.LoadStatus, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("読み込みに失敗しました。\n(")));
    EXPECT_EQ(host.messages[0].title, QStringLiteral("Mnemora Win"));
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win"));
    EXPECT_FALSE(model.menus().Start);
    EXPECT_FALSE(model.menus().ShowAllQList);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("no such folder"))));
}

TEST_F(MainWindowModelTest, OpenDialogOffersTheFourFiltersInTheCurrentFolder) {
    // The fake host records the filter list and the starting folder of each open dialog: the
    // combined pattern comes first and the catch-all last.
    model.readMenu();
    ASSERT_EQ(host.lastFilters.size(), 4);
    EXPECT_EQ(host.lastFilters[0].description, QStringLiteral("Mnemora・ごたくファイル"));
    EXPECT_EQ(host.lastFilters[0].patterns, QStringLiteral("*.mnr;*.5tq"));
    EXPECT_EQ(host.lastFilters[1].description, QStringLiteral("Mnemoraファイル(*.mnr)"));
    EXPECT_EQ(host.lastFilters[2].description, QStringLiteral("ごたく問題データ(*.5tq)"));
    EXPECT_EQ(host.lastFilters[3].description, QStringLiteral("全てのファイル(*.*)"));
    EXPECT_EQ(host.lastFilters[3].patterns, QStringLiteral("*.*"));
    EXPECT_EQ(host.openDialogFolders.back(), dir.path());
}

TEST_F(MainWindowModelTest, CancellingTheDialogKeepsTheLoadedFile) {
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    writeFile(path(QStringLiteral("sub/a.mnr")), nativeFile(QStringLiteral("英単語"), 2));
    host.openFileAnswers = {path(QStringLiteral("sub/a.mnr"))};
    model.readMenu();
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win - a.mnr 英単語"));
    EXPECT_EQ(host.folder, path(QStringLiteral("sub")));  // the next dialog starts there

    // A cancelled dialog sets LoadStatus to 0, yet the file, its caption and the Start menu stay,
    // so LoadStatus alone does not tell whether a file is loaded.
    model.readStartMenu();  // cancelled
    EXPECT_EQ(state.LoadStatus, 0);
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win - a.mnr 英単語"));
    EXPECT_TRUE(model.menus().Start);
    EXPECT_EQ(host.openDialogFolders.back(), path(QStringLiteral("sub")));
}

TEST_F(MainWindowModelTest, OpeningAnotherFileFirstSavesTheFirstFilesScores) {
    writeFile(path(QStringLiteral("first.mnr")), nativeFile(QStringLiteral("1"), 2));
    writeFile(path(QStringLiteral("second.mnr")), nativeFile(QStringLiteral("2"), 3));
    model.openCommandLine(path(QStringLiteral("first.mnr")));
    // Giving question 1 a Tei and an ask and marking the scores dirty is what makes the switch
    // write a score file.
    state.Questions(1).Tei = 8;
    state.Questions(1).AskCount = 1;
    state.ScoresDirty = true;
    ASSERT_FALSE(QFileInfo::exists(path(QStringLiteral("first.SCR"))));

    host.openFileAnswers = {path(QStringLiteral("second.mnr"))};
    model.readMenu();
    const QByteArray scores = readFile(path(QStringLiteral("first.SCR")));
    // The score file is 22 bytes, then 20 more, then 4 bytes per question: two questions give 50
    // bytes, and question 1's first two bytes sit at offsets 42 and 43.
    ASSERT_EQ(scores.size(), 22 + 20 + 4 * 2);
    EXPECT_EQ(scores[42], 8);  // question 1's Tei
    EXPECT_EQ(scores[43], 1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("second.SCR"))));
    EXPECT_FALSE(state.ScoresDirty);
    EXPECT_EQ(state.QuestionSet.FileName, QStringLiteral("second.mnr"));
    // The second file has no score file, so its question 1 is back at Tei 5.
    EXPECT_EQ(state.Questions(1).Tei, 5);
}

TEST_F(MainWindowModelTest, FailedSaveKeepsTheLoadedFileAndItsScores) {
    writeFile(path(QStringLiteral("first.mnr")), nativeFile(QStringLiteral("1"), 2));
    writeFile(path(QStringLiteral("second.mnr")), nativeFile(QStringLiteral("2"), 2));
    model.openCommandLine(path(QStringLiteral("first.mnr")));
    state.Questions(1).Tei = 8;
    state.ScoresDirty = true;
    // A folder where the score file should be makes every write fail.
    QDir(dir.path()).mkpath(QStringLiteral("first.SCR"));

    host.openFileAnswers = {path(QStringLiteral("second.mnr"))};
    model.readMenu();
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(state.LoadStatus, 0);
    EXPECT_TRUE(state.ScoresDirty);
    EXPECT_EQ(state.QuestionSet.FileName, QStringLiteral("first.mnr"));
    EXPECT_EQ(state.Questions(1).Tei, 8);
}

TEST_F(MainWindowModelTest, DropsOpenOnlyTheFirstQuestionFile) {
    writeFile(path(QStringLiteral("B.MNR")), nativeFile(QStringLiteral("B"), 1));
    writeFile(path(QStringLiteral("c.mnr")), nativeFile(QStringLiteral("C"), 1));
    const QUrl b = QUrl::fromLocalFile(path(QStringLiteral("B.MNR")));
    const QUrl c = QUrl::fromLocalFile(path(QStringLiteral("c.mnr")));
    const QUrl web(QStringLiteral("https://example.org/c.mnr"));
    // droppedFile looks only at the first URL and accepts it only when it is local; a remote first
    // URL yields nothing even when a later one is local.
    EXPECT_EQ(MainWindowModel::droppedFile({b, c}), path(QStringLiteral("B.MNR")));
    EXPECT_EQ(MainWindowModel::droppedFile({web, c}), QString());  // no copy cursor either
    EXPECT_EQ(MainWindowModel::droppedFile({}), QString());

    // Neither a notes.txt first nor a remote first URL opens anything, so the caption stays bare.
    model.dropFiles({QUrl::fromLocalFile(path(QStringLiteral("notes.txt"))), c});
    model.dropFiles({web, c});
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win"));
    EXPECT_TRUE(state.QuestionSet.FileName.isEmpty());

    model.dropFiles({b, c});
    EXPECT_EQ(state.QuestionSet.FilePath, path(QStringLiteral("B.MNR")));
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win - B.MNR B"));

    // While a test runs, drops are ignored and the loaded file stays.
    state.TestRunning = true;
    model.dropFiles({c});
    EXPECT_EQ(state.QuestionSet.FileName, QStringLiteral("B.MNR"));
}

// Menu states through the program's life: at start, after a good and a failed open,
// during a test and after a stop.
TEST_F(MainWindowModelTest, MenusFollowTheProgramState) {
    // One row per stage; the flags follow the order in which expectMenus compares the menu
    // members.
    struct Row {
        const char* when;
        bool readStart, start, read, quit, markin, showAll;
    };
    auto expectMenus = [this](const Row& r) {
        SCOPED_TRACE(r.when);
        const MainMenuState& m = model.menus();
        EXPECT_EQ(m.ReadStart, r.readStart);
        EXPECT_EQ(m.Start, r.start);
        EXPECT_EQ(m.Read, r.read);
        EXPECT_EQ(m.Quit, r.quit);
        EXPECT_EQ(m.Markin, r.markin);
        EXPECT_EQ(m.ShowAllQList, r.showAll);
    };
    expectMenus({"at start", true, false, true, false, true, false});
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    // bad.mnr holds only two header lines, which is enough to make its open fail.
    writeFile(path(QStringLiteral("bad.mnr")), QByteArray("MNR\r\n0.45\r\n"));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    expectMenus({"after a good open", true, true, true, false, true, true});
    model.openCommandLine(path(QStringLiteral("bad.mnr")));
    expectMenus({"after a failed open", true, false, true, false, true, false});
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    scriptSettingsStart();
    model.startMenu();
    ASSERT_TRUE(state.TestRunning);
    // While a test runs, only Quit and the question list are enabled.
    expectMenus({"test running", false, false, false, true, false, true});
    EXPECT_TRUE(model.testPanelVisible());
    model.StopTest();
    expectMenus({"after a stop", true, true, true, false, true, true});
    // After a stop the help line names F3, which starts another test on the loaded file, and the
    // scores are left to be saved.
    EXPECT_EQ(model.helpLine(), QStringLiteral("F3キーでテストが始まります。"));
    EXPECT_TRUE(state.ScoresDirty);
}

TEST_F(MainWindowModelTest, QuitWithoutATestSavesPlacesThenStudentThenScores) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    state.CurrentStudent = QStringLiteral("花子");
    state.ScoresDirty = true;
    QStringList scoreFileSeenAt;
    // onWrite runs after each settings write, so scoreFileSeenAt collects any key written once the
    // score file already exists.
    settings.onWrite = [&] {
        if (QFileInfo::exists(path(QStringLiteral("a.SCR"))))
            scoreFileSeenAt << settings.writes.last();
    };

    // The first two values are the main window's left and top, as the stored " 915" and, in a
    // later test, " 240" show.
    EXPECT_TRUE(model.closeRequested({915, 30, 4035, 2070}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(settings.writes, QStringList({"Window/Left", "Window/Top", "StudyTime/Left",
                                            "StudyTime/Top", "Student/LastStudentName"}));
    EXPECT_TRUE(scoreFileSeenAt.isEmpty());  // the score file comes after the settings
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("a.SCR"))));
    // Numbers are stored with a leading blank.
    EXPECT_EQ(settings.raw().value(QStringLiteral("Window/Left")).toString(),
              QStringLiteral(" 915"));
    EXPECT_EQ(settings.raw().value(QStringLiteral("Student/LastStudentName")).toString(),
              QStringLiteral("花子"));
}

TEST_F(MainWindowModelTest, QuitWithoutPendingScoresWritesNoScoreFile) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    // With ScoresDirty still false, quitting writes no score file at all.
    EXPECT_TRUE(model.closeRequested({}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.SCR"))));
}

TEST_F(MainWindowModelTest, QuitDuringATestAsksOnceAndNoKeepsEverything) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    state.TestRunning = true;
    // The fake host hands out its scripted answers in order, one per message.
    host.messageAnswers = {MessageAnswer::No};

    EXPECT_FALSE(model.closeRequested({}));
    ASSERT_EQ(host.messages.size(), 1u);
    const MessageRequest& ask = host.messages[0];
    EXPECT_EQ(ask.text, QStringLiteral("テストの途中ですが、終了していいですか？"));
    EXPECT_EQ(ask.title, QStringLiteral("Mnemora Win の終了"));
    EXPECT_EQ(ask.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ask.icon, MessageIcon::Question);
    // The second button, No, is the default, so confirming the box without choosing keeps the
    // program running.
    EXPECT_TRUE(ask.secondButtonDefault);
    // Refusing leaves everything as it was: no setting is written, the test keeps running and no
    // score file appears.
    EXPECT_TRUE(settings.writes.isEmpty());
    EXPECT_TRUE(state.TestRunning);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.SCR"))));
}

TEST_F(MainWindowModelTest, QuitDuringATestAnsweredYesSavesItsAnswers) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    state.TestRunning = true;
    state.Questions(1).Tei = 6;
    host.messageAnswers = {MessageAnswer::Yes};

    EXPECT_TRUE(model.closeRequested({}));
    EXPECT_FALSE(state.TestRunning);
    const QByteArray scores = readFile(path(QStringLiteral("a.SCR")));
    // One question gives 22 + 20 + 4 = 46 bytes, with its Tei at offset 42; the running test is
    // saved even though ScoresDirty was never set.
    ASSERT_EQ(scores.size(), 22 + 20 + 4);
    EXPECT_EQ(scores[42], 6);
}

TEST_F(MainWindowModelTest, SessionEndSavesWithoutAsking) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    state.TestRunning = true;
    // sessionEnding neither asks nor waits, and writes the same five settings as a normal quit.
    model.sessionEnding({});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("a.SCR"))));
    EXPECT_EQ(settings.writes.size(), 5);
}

// The logout was cancelled by another program: the test goes on, and the next close runs
// the whole quit routine, question and saves included.
TEST_F(MainWindowModelTest, AfterACancelledLogoutTheNextCloseRunsTheQuitRoutine) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    state.TestRunning = true;
    model.sessionEnding({});
    // sessionEnding saves but leaves the test running, so work can go on when the logout is
    // cancelled.
    EXPECT_TRUE(state.TestRunning);
    state.Questions(1).Tei = 7;  // answered after the logout was cancelled
    state.CurrentStudent = QStringLiteral("次郎");

    host.messageAnswers = {MessageAnswer::No};
    // The next close asks again; after No, a second close asks once more and, on Yes, saves the
    // new places, the new student and Tei 7.
    EXPECT_FALSE(model.closeRequested({}));
    ASSERT_EQ(host.messages.size(), 1u);
    host.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(model.closeRequested({120, 240, 4035, 2070}));
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(settings.raw().value(QStringLiteral("Window/Top")).toString(),
              QStringLiteral(" 240"));
    EXPECT_EQ(settings.raw().value(QStringLiteral("Student/LastStudentName")).toString(),
              QStringLiteral("次郎"));
    EXPECT_EQ(readFile(path(QStringLiteral("a.SCR"))).at(42), 7);
}

// Closing the main window after the quit routine was accepted is part of the quit.
TEST_F(MainWindowModelTest, TheQuitQuestionIsAskedAtMostOnce) {
    // Even with no file loaded the quit asks and writes five settings; a second close after
    // acceptance, with TestRunning set again, neither asks nor writes.
    state.TestRunning = true;
    host.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(model.closeRequested({}));
    state.TestRunning = true;
    EXPECT_TRUE(model.closeRequested({}));
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(settings.writes.size(), 5);
}

TEST_F(MainWindowModelTest, PlacesToSaveComeFromTheScreenUnlessThePlatformHidesThem) {
    settings.raw().setValue(QStringLiteral("Window/Left"), QStringLiteral(" 915"));
    model.load(dir.path());
    const ScreenPlaces screen{10, 20, 300, 400};
    // When the windows are visible, their screen places are multiplied by 15: 10 and 20 become 150
    // and 300, and the time window's 300 and 400 become 4500 and 6000; the time values passed in
    // are ignored.
    const QuitPlaces seen = model.placesToSave(true, screen, 4035, 2070);
    EXPECT_EQ(seen.mainLeft, 150);
    EXPECT_EQ(seen.mainTop, 300);
    EXPECT_EQ(seen.timeLeft, 4500);
    EXPECT_EQ(seen.timeTop, 6000);
    // Otherwise the main window keeps its stored place (915 from the store, 15 by default) and the
    // time values passed in are saved as given.
    const QuitPlaces kept = model.placesToSave(false, screen, 1234, 5678);
    EXPECT_EQ(kept.mainLeft, 915);
    EXPECT_EQ(kept.mainTop, 15);
    EXPECT_EQ(kept.timeLeft, 1234);
    EXPECT_EQ(kept.timeTop, 5678);
}

// The hidden windows exist before the file is read, and the file is read before the
// main window is shown; blanks in an unquoted path were split by the shell.
TEST_F(MainWindowModelTest, StartUpReadsTheArgumentsAfterBuildingTheWindows) {
    writeFile(path(QStringLiteral("my lesson.mnr")), nativeFile(QStringLiteral("L"), 2));
    // A separate program is built from nothing, so startUp runs before any file is read, unlike
    // the fixture's model.
    ProgramState fresh;
    AnswerWindowModel freshAnswer{fresh, host};
    TestDriver freshDriver{fresh, host, freshAnswer};
    MainWindowModel starting{fresh, host, settings, freshDriver};
    bool windowsBuilt = false;
    // The callback stands for building the hidden windows: inside it the clock is already set and
    // no file is loaded; the two split arguments are joined with a blank into one path.
    starting.startUp(dir.path(), {path(QStringLiteral("my")), QStringLiteral("lesson.mnr")}, [&] {
        windowsBuilt = true;
        EXPECT_EQ(fresh.StudyStartTime, host.clock);
        EXPECT_EQ(fresh.QuestionSet.QCount, 0);
    });
    EXPECT_TRUE(windowsBuilt);
    EXPECT_EQ(fresh.QuestionSet.QCount, 2);
    EXPECT_EQ(starting.caption(), QStringLiteral("Mnemora Win - my lesson.mnr L"));
}

TEST_F(MainWindowModelTest, TestPanelStartsWithItsInitialFigures) {
    // Before any test the panel shows pass 1, zero counts, "-%" for the correct rate and "0.00%"
    // for the other rate.
    const StatusPanel& p = model.statusPanel();
    EXPECT_EQ(p.KaisuL, QStringLiteral("1"));
    EXPECT_EQ(p.CorL, QStringLiteral("0"));
    EXPECT_EQ(p.ACorL, QStringLiteral("0"));
    EXPECT_EQ(p.CorPerL, QStringLiteral("-%"));
    EXPECT_EQ(p.TouL, QStringLiteral("0"));
    EXPECT_EQ(p.TouPerL, QStringLiteral("0.00%"));
    EXPECT_FALSE(model.testPanelVisible());
}

TEST_F(MainWindowModelTest, QuitOffersToStayWhenScoresCannotBeSaved) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    state.ScoresDirty = true;
    QDir(dir.path()).mkpath(QStringLiteral("a.SCR"));
    // Answers in order: Ok to the failure message, then No to the Yes/No question that follows, so
    // the close is refused and the scores stay dirty.
    host.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
    EXPECT_FALSE(model.closeRequested({}));
    ASSERT_EQ(host.messages.size(), 2u);  // the failure, then the question
    EXPECT_EQ(host.messages[1].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(state.ScoresDirty);
}

TEST_F(MainWindowModelTest, StudentNameAndMenuOpenTheStudentWindow) {
    int shown = 0;
    model.dialogs.student = [&shown](StudentWindowModel&) { ++shown; };
    // Clicking the student name and the markin menu both open the same student window dialog.
    model.studentNameClicked();
    EXPECT_EQ(shown, 1);
    model.markinMenu();
    EXPECT_EQ(shown, 2);
}

TEST_F(MainWindowModelTest, F2OpensAFileThenStartsATestAndF3StartsAgain) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 2));
    int shown = 0;
    driver.windows.show = [&shown] { ++shown; };
    scriptSettingsStart();
    // An empty answer is a cancelled dialog: readStartMenu then neither opens a file nor starts a
    // test.
    host.openFileAnswers = {QString()};
    model.readStartMenu();  // cancelled: no file, no test
    EXPECT_FALSE(state.TestRunning);

    host.openFileAnswers = {path(QStringLiteral("a.mnr"))};
    // With a file chosen, the same call opens it and starts the test at once, showing the test
    // windows a first time.
    model.readStartMenu();
    EXPECT_TRUE(state.TestRunning);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(model.helpLine(), QStringLiteral("問題に答えてください。中止はF5キーです。"));
    EXPECT_EQ(state.Panel.AllQL, QStringLiteral("2"));

    model.StopTest();
    EXPECT_FALSE(state.TestRunning);
    EXPECT_EQ(model.helpLine(), QStringLiteral("F3キーでテストが始まります。"));
    // After a stop, startMenu runs the next test on the same file without opening it again.
    model.startMenu();
    EXPECT_TRUE(state.TestRunning);
    EXPECT_EQ(shown, 2);
}

// The test windows follow the main window only while a test runs; the quit routine unloads
// them (their places are saved) after the scores.
TEST_F(MainWindowModelTest, TestWindowsFollowTheMainWindowDuringATest) {
    QStringList calls;
    model.testWindows.minimise = [&calls] { calls << "minimise"; };
    model.testWindows.restore = [&calls] { calls << "restore"; };
    model.testWindows.unload = [&calls] { calls << "unload"; };
    // Minimise and restore reach the test windows only while a test runs; before that the hooks
    // are never called.
    model.windowStateChanged(true);
    model.windowStateChanged(false);
    EXPECT_TRUE(calls.isEmpty());

    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 1));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    scriptSettingsStart();
    model.startMenu();
    model.windowStateChanged(true);
    model.windowStateChanged(false);
    EXPECT_EQ(calls, QStringList({"minimise", "restore"}));

    host.messageAnswers = {MessageAnswer::Yes};
    // Quitting with Yes during a test ends with unload as the last call, and the score file exists
    // by then.
    EXPECT_TRUE(model.closeRequested({}));
    EXPECT_EQ(calls.last(), QStringLiteral("unload"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("a.SCR"))));
}

// The end menu's "問題のおさらい" shows the pass just finished, in asking order, with its marks
// and what was typed.
TEST_F(MainWindowModelTest, EndMenuReviewShowsThePassJustFinished) {
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 2));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    scriptSettingsStart();
    QStringList lists;
    model.dialogs.questionList = [&](QuestionListModel& list) {
        lists << list.objectName();
        ASSERT_EQ(list.rowCount(), 2);
        lists << list.row(0).join(u'|') << list.row(1).join(u'|');
    };
    int menus = 0;
    // The first end menu picks item 1, the review, and the second picks item 5, after which the
    // test is no longer running; menus counts how often the end menu appeared.
    driver.dialogs.endMenu = [&menus](EndMenuModel& menu) { menu.click(++menus == 1 ? 1 : 5); };
    model.startMenu();
    // Each question takes two OKC_Click calls, each followed by dispatchPendingAction so the
    // driver acts on one click before the next.
    for (const char* typed : {"答え1", "違う"}) {
        answer.answerText = QString::fromUtf8(typed);
        answer.OKC_Click();
        driver.dispatchPendingAction();
        answer.OKC_Click();
        driver.dispatchPendingAction();
    }
    EXPECT_EQ(menus, 2);
    EXPECT_FALSE(state.TestRunning);
    ASSERT_EQ(lists.size(), 3);
    EXPECT_EQ(lists[0], QStringLiteral("frmQList"));
    // The first answer matches and gets ○ and 100, the second differs and gets × and 0; the text
    // actually typed is the last field of each row.
    EXPECT_EQ(lists[1], QStringLiteral("1|○ |1|3||6|100|O----|問題1|答え1|答え1"));
    EXPECT_EQ(lists[2], QStringLiteral("2|× |2|3||3|0|X----|問題2|答え2|違う"));
}

TEST_F(MainWindowModelTest, QuestionListOpensOnlyWithAFileLoaded) {
    int shown = 0;
    int rows = -1;
    model.dialogs.questionList = [&](QuestionListModel& list) {
        ++shown;
        rows = list.rowCount();
        EXPECT_EQ(list.objectName(), QStringLiteral("frmAllQList"));
    };
    // showAllQListMenu does nothing until a file is loaded, then lists every question of it.
    model.showAllQListMenu();
    EXPECT_EQ(shown, 0);
    writeFile(path(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 3));
    model.openCommandLine(path(QStringLiteral("a.mnr")));
    model.showAllQListMenu();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rows, 3);
}

TEST_F(MainWindowModelTest, HelpEntriesHandTheirTargetsToTheShell) {
    model.showDocMenu();
    model.refinetMenu(0);
    model.refinetMenu(1);
    model.refinetMenu(2);
    const QString manual = dir.path() + QStringLiteral("/mnrw.htm");
    // The manual entry and the three refinet entries each hand the shell a file URL of the manual,
    // differing only in their fragment.
    ASSERT_EQ(host.shellOpened.size(), 4u);
    const char* fragments[] = {"", "format", "faq", "contact"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(host.shellOpened[i].toLocalFile(), manual);
        EXPECT_EQ(host.shellOpened[i].fragment(), QString::fromLatin1(fragments[i]));
    }
    EXPECT_EQ(MainWindowModel::refinetCaption(1), QStringLiteral("作者のホームページを見る(&P)"));
    EXPECT_EQ(MainWindowModel::refinetCaption(2), QStringLiteral("作者にメールを出す(&M)"));

    // A "#" in the program's folder is part of the path, not a fragment.
    state.ProgramFolder = QStringLiteral("/home/u/C#/mnemora/");
    // The fragment is set apart from the path, so the # in the folder stays part of the local file
    // name.
    EXPECT_EQ(model.refinetTarget(0).toLocalFile(), QStringLiteral("/home/u/C#/mnemora/mnrw.htm"));
    EXPECT_EQ(model.refinetTarget(0).fragment(), QStringLiteral("format"));
    EXPECT_EQ(model.manualUrl().toLocalFile(), QStringLiteral("/home/u/C#/mnemora/mnrw.htm"));

    int aboutShown = 0;
    model.dialogs.about = [&aboutShown](AboutBoxModel&) { ++aboutShown; };
    model.aboutMenu();
    EXPECT_EQ(aboutShown, 1);
}

}  // namespace
