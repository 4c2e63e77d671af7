/*
 * Checks QuitSignals, which turns SIGTERM, SIGINT and SIGHUP into a callback run from the Qt event
 * loop, and the model's quitOnSignal, which must save exactly as sessionEnding does. The
 * parameterised test builds two identical programs in the middle of a test, ends one through
 * sessionEnding and the other through a raised signal, then compares score files, settings writes
 * and stored values. One QCoreApplication is created per suite and destroyed when the suite ends.
 * The last test checks that destroying the notifier restores the default action of all three
 * signals.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <memory>

#include "drill/TestDriver.h"
#include "program/ProgramState.h"
#include "records/ScoreFile.h"
#include "shell/MainWindowModel.h"
#include "shell/QuitSignals.h"
#include "support/FakeUiHost.h"
#include "support/ProgramModels.h"
#include "support/RecordingSettingsStore.h"
#include "support/TestFiles.h"
#include "views/AnswerWindowModel.h"

namespace {

// Both programs' question files get this modification time, so their score files can be compared
// byte for byte.
const QDateTime kWritten(QDate(2026, 3, 1), QTime(9, 30, 0));

// A program with a file loaded and a test running whose first answer is not yet saved.
struct Program : ProgramModels {
    QTemporaryDir dir;
    int unloads = 0;

    // Construction runs the full path: load, open a three-question file, start a test with the
    // scripted settings and answer the first question, which leaves unsaved scores.
    Program() {
        host.folder = dir.path();
        model.load(dir.path());
        const QString file = dir.filePath(QStringLiteral("a.mnr"));
        writeFile(file, nativeFile(QStringLiteral("A"), 3));
        setModified(file, kWritten);
        model.openCommandLine(file);
        // Unloads are counted so the test can see the test windows were closed exactly once.
        model.testWindows.unload = [this] { ++unloads; };
        driver.dialogs.settings = [this] {
            state.QuestionSet.ImpSel.fill(true);
            state.QuestionSet.TeiLimit = 9;
            state.OrderMode = 2;
            state.TestLength = state.QuestionSet.QCount;
            state.MatchCount = state.QuestionSet.QCount;
            state.LoadStatus = 1;
        };
        model.startMenu();
        answer.answerText = QStringLiteral("答え1");
        answer.OKC_Click();
        driver.dispatchPendingAction();
    }
    QByteArray scores() const { return readFile(dir.filePath(QStringLiteral("a.SCR"))); }
};

class QuitSignalsTest : public ::testing::TestWithParam<int> {
  protected:
    // Qt allows one application object per process; argc and argv are static because they must
    // outlive it, and an instance made elsewhere is reused.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "core_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Not left to the end of the process, when Qt's own globals are already gone.
    static void TearDownTestSuite() { app.reset(); }
    static inline std::unique_ptr<QCoreApplication> app;
};

// The handler only writes a byte; the save runs from the event loop, as the session end's does,
// and the program ends with status 0 without a question.
TEST_P(QuitSignalsTest, ASignalReachesTheLoopAndSavesAsTheSessionEndDoes) {
    const QuitPlaces places{120, 240, 4035, 2070};
    Program ended;
    ASSERT_TRUE(ended.state.TestRunning);
    ended.model.sessionEnding(places);
    // Three questions give 22 + 20 + 3 * 4 = 54 bytes, so sessionEnding wrote a full score file to
    // compare against.
    ASSERT_EQ(ended.scores().size(), 22 + 20 + 12);

    Program signalled;
    ASSERT_TRUE(signalled.state.ScoresDirty);
    int received = 0;
    QString failure = QStringLiteral("not called");
    // The callback does what a real handler would: save through quitOnSignal, whose empty string
    // means no failure, then leave the loop with status 0.
    QuitSignals notifier([&](int signal) {
        received = signal;
        failure = signalled.model.quitOnSignal(places);
        QCoreApplication::exit(0);
    });
    ASSERT_TRUE(notifier.installed());
    // A timer exits with status 1 after 5 seconds, so a signal that never arrives fails the test
    // instead of hanging it.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    std::raise(GetParam());
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(received, GetParam());
    EXPECT_EQ(failure, QString());

    EXPECT_FALSE(signalled.state.TestRunning);
    EXPECT_EQ(signalled.unloads, 1);
    EXPECT_TRUE(signalled.host.messages.empty());
    EXPECT_EQ(signalled.scores(), ended.scores());
    EXPECT_EQ(signalled.settings.writes, ended.settings.writes);
    for (const QString& key : ended.settings.writes)
        EXPECT_EQ(signalled.settings.raw().value(key), ended.settings.raw().value(key))
            << key.toStdString();
    EXPECT_TRUE(signalled.model.closeRequested(places)) << "the window's closing must not ask";
}

// Each of the three signals runs the same test.
INSTANTIATE_TEST_SUITE_P(TermIntHup, QuitSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_F(QuitSignalsTest, TheDefaultActionsComeBackWithTheNotifier) {
    {
        // The inner scope ends the notifier's life, after which all three signals must be back at
        // SIG_DFL.
        QuitSignals notifier([](int) {});
        ASSERT_TRUE(notifier.installed());
        struct sigaction now {};
        sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, SIG_DFL);
    }
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    }
}

}  // namespace
