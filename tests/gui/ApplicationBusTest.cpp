// A second copy hands its file to the running one over a private session bus started here; the
// running copy is the program's main window and model in this process, or the program itself.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "drill/TestDriver.h"
#include "info/StudyTimeModel.h"
#include "info/StudyTimeWindow.h"
#include "program/ProgramState.h"
#include "records/ScoreFile.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowModel.h"
#include "shell/QtApplicationBus.h"
#include "shell/SingleInstance.h"
#include "support/FakeUiHost.h"
#include "support/ProgramModels.h"
#include "support/RecordingSettingsStore.h"
#include "support/TestFiles.h"
#include "views/AnswerWindowModel.h"

namespace {

constexpr int kWaitMs = 15000;

// A dbus-daemon of its own, ended with the test.
class PrivateBus {
  public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) return;
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (!process_.waitForStarted(kWaitMs)) return;
        while (!process_.canReadLine() && process_.waitForReadyRead(kWaitMs)) {
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("mnemora-test"));
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
    const QString& address() const { return address_; }
    QDBusConnection connection() const {
        return QDBusConnection::connectToBus(address_, QStringLiteral("mnemora-test"));
    }

  private:
    QProcess process_;
    QString address_;
};

// Runs the program as a copy with its own folders, while this process's loop keeps answering
// the bus; killed if it does not end in time. Returns its exit code, or -1.
struct ProgramRun {
    QProcess process;
    explicit ProgramRun(const QProcessEnvironment& env, const QString& folder,
                        const QStringList& arguments) {
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral(MNEMORA_PROGRAM), arguments);
    }
    ~ProgramRun() {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished(kWaitMs);
    }
    int waitForExit() {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
        if (process.state() != QProcess::NotRunning) loop.exec();
        if (process.state() != QProcess::NotRunning) return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

// Runs the loop until `done` or the time is up.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kWaitMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

class ApplicationBusTest : public ::testing::Test, protected ProgramModels {
  protected:
    void SetUp() override {
        if (bus.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        ASSERT_TRUE(dir.isValid() && runtime.isValid() && home.isValid());
        a = dir.filePath(QStringLiteral("a.mnr"));
        b = dir.filePath(QStringLiteral("b.mnr"));
        writeFile(a, nativeFile(QStringLiteral("甲"), 2));
        writeFile(b, nativeFile(QStringLiteral("乙"), 3));
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
        env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    }
    // This process as the running copy: the lock held, the window built as main.cpp builds it,
    // file A open, the service on the private bus.
    void runHere() {
        ASSERT_TRUE(lock.acquire(runtime.path()));
        model.startUp(dir.path(), {a}, [this] {
            clock = std::make_unique<StudyTimeModel>(state, host, settings);
            timeWindow = std::make_unique<StudyTimeWindow>(*clock);
            window = std::make_unique<MainWindow>(model, *clock, *timeWindow);
        });
        window->show();
        service = std::make_unique<QtApplicationService>(
            bus.connection(), [this](const QList<QUrl>& files, const QString& token) {
                ++calls;
                lastToken = token;
                window->openHandedOver(files, token);
            });
        ASSERT_TRUE(service->registered());
        ASSERT_EQ(state.QuestionSet.FileName, QStringLiteral("a.mnr"));
    }
    // Nothing of the program's in the second copy's home: no setting, no data.
    bool homeUntouched() const {
        return !QFileInfo::exists(home.filePath(QStringLiteral("config/Mnemora Win"))) &&
               !QFileInfo::exists(home.filePath(QStringLiteral("data/Mnemora Win")));
    }

    PrivateBus bus;
    QTemporaryDir dir, runtime, home;
    QString a, b;
    QProcessEnvironment env;
    SingleInstance lock;
    std::unique_ptr<StudyTimeModel> clock;
    std::unique_ptr<StudyTimeWindow> timeWindow;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QtApplicationService> service;
    int calls = 0;
    QString lastToken;
};

// A relative name resolved in the second copy's folder; pending statistics of the open file
// are saved first, as at a drop.
TEST_F(ApplicationBusTest, ASecondCopyOpensItsFileInTheRunningOne) {
    runHere();
    state.ScoresDirty = true;
    env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("token-42"));
    ProgramRun second(env, dir.path(), {QStringLiteral("b")});
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastToken, QStringLiteral("token-42"));
    EXPECT_EQ(state.QuestionSet.FilePath, b);
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win - b.mnr 乙"));
    EXPECT_EQ(readFile(ScoreFileName(a)).size(), 22 + 20 + 8) << "A's statistics were not saved";
    EXPECT_TRUE(homeUntouched());
}

TEST_F(ApplicationBusTest, ASecondCopyWithoutAFileOnlyBringsTheRunningOneForward) {
    runHere();
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("x11-startup_TIME1"));
    ProgramRun second(env, dir.path(), {});
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastToken, QStringLiteral("x11-startup_TIME1"));
    EXPECT_EQ(state.QuestionSet.FilePath, a);
    EXPECT_TRUE(homeUntouched());
}

// Every refusal of a drop holds: during a test, and for a file that is no question file.
TEST_F(ApplicationBusTest, TheRunningCopyRefusesWhatADropRefuses) {
    runHere();
    state.TestRunning = true;
    ProgramRun duringTest(env, dir.path(), {b});
    EXPECT_EQ(duringTest.waitForExit(), 0);
    state.TestRunning = false;
    writeFile(dir.filePath(QStringLiteral("notes.txt")), "text");
    ProgramRun notAQuestionFile(env, dir.path(), {QStringLiteral("notes.txt")});
    EXPECT_EQ(notAQuestionFile.waitForExit(), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(state.QuestionSet.FilePath, a);
    EXPECT_EQ(model.caption(), QStringLiteral("Mnemora Win - a.mnr 甲"));
}

// Without a session bus the second copy still ends at once, touching nothing.
TEST_F(ApplicationBusTest, WithoutABusTheSecondCopyEndsAsBefore) {
    runHere();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + runtime.filePath(QStringLiteral("no-bus")));
    ProgramRun second(env, dir.path(), {b});
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(state.QuestionSet.FilePath, a);
    EXPECT_TRUE(homeUntouched());
}

// Two copies of the program itself: the first offers the name, the second hands over and ends,
// the first keeps running until SIGTERM ends it with status 0 and its session-end save.
TEST_F(ApplicationBusTest, TwoProgramProcesses) {
    ProgramRun first(env, dir.path(), {a});
    const QDBusConnection test = bus.connection();
    ASSERT_TRUE(waitUntil([&] {
        return test.interface()->isServiceRegistered(ApplicationBus::kName).value();
    })) << "the running copy did not take its name";
    ProgramRun second(env, dir.path(), {b});
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_EQ(first.process.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(first.process.processId()), SIGTERM);
    EXPECT_EQ(first.waitForExit(), 0);
    EXPECT_TRUE(
        QFileInfo::exists(home.filePath(QStringLiteral("config/Mnemora Win/Mnemora Win.ini"))))
        << "the settings were not saved at the signal";
}

}  // namespace
