/*
 * Drives the assembled program through its real Qt windows: main window, settings dialog, answer
 * and card windows, on-screen keyboard and end menu. It uses key events with timestamps, button
 * clicks and a timer that answers modal dialogs from inside their event loops. The fixture copies
 * the drill fixture into a temporary folder, seeds the last student name, and builds the clock,
 * windows and test-window hooks inside the callback given to model.startUp. The tests then follow
 * labels, screen-reader texts, the order of settings writes and the score file bytes through a
 * full test, a retry pass, a stop and a quit.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "drill/SetTestOptionModel.h"
#include "drill/TestDriver.h"
#include "info/StudyTimeModel.h"
#include "info/StudyTimeWindow.h"
#include "program/KeyGuard.h"
#include "program/ProgramState.h"
#include "records/ScoreFile.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowModel.h"
#include "shell/QtMainWindowDialogs.h"
#include "shell/QtTestWindows.h"
#include "support/FakeUiHost.h"
#include "support/ProgramModels.h"
#include "support/RecordingSettingsStore.h"
#include "support/TestFiles.h"
#include "views/AnswerWindow.h"
#include "views/AnswerWindowModel.h"
#include "views/QuestionCardModel.h"
#include "views/QuestionCardWindow.h"

namespace {

// The macro supplies the test data folder as a string literal joined to the file's relative path.
const QString kFixture = QStringLiteral(MNEMORA_TEST_DATA "/whole/drill.mnr");

// Once the modal window named `name` is the active one, runs `answer` on it; a window that does
// not come within a few seconds is left to fail the test rather than hang it.
// The poll belongs to `owner`, so it cannot outlive the test that waits for it.
void answerModal(QObject* owner, const QString& name, std::function<void(QWidget&)> answer,
                 bool* answered) {
    // The poll fires every 10 ms, so 500 tries give about five seconds. answerModal must be called
    // before the action that opens the modal, because that action blocks in the modal's event loop
    // and this timer is what runs inside it.
    auto* poll = new QTimer(owner);
    // The lambda's captures are const copies, so the count lives in a shared int that every call
    // sees.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            // The poll stops before answer runs, because answer may close the modal and let the
            // blocked caller go on.
            poll->stop();
            poll->deleteLater();
            *answered = true;
            answer(*modal);
            return;
        }
        if (++*tries > 500) {
            poll->stop();
            poll->deleteLater();
            // Closing whatever modal is up lets the blocked call return, so the waiting test fails
            // on its assertions instead of hanging.
            if (modal) modal->close();
        }
    });
    poll->start(10);
}

void click(QWidget& window, const QString& name) {
    auto* button = window.findChild<QAbstractButton*>(name);
    // An ASSERT here only returns from this helper; the failure is still recorded on the test.
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    button->click();
}

// The program as main.cpp builds it, with the scripted host and a settings store of its own.
class WholeRunWindowTest : public ::testing::Test, protected ProgramModels {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("drill.mnr"));
        writeFile(path, readFile(kFixture));
        // Seeded before startUp so the main window shows this student from its first refresh.
        settings.raw().setValue(QStringLiteral("Student/LastStudentName"), QStringLiteral("花子"));
        // Each window takes the objects built before it. testWindows is given a callback that
        // refreshes the main window, and its hooks are handed back to the model.
        model.startUp(QStringLiteral("/prog"), {path}, [this] {
            clock = std::make_unique<StudyTimeModel>(state, host, settings);
            clock->load();
            timeWindow = std::make_unique<StudyTimeWindow>(*clock);
            window = std::make_unique<MainWindow>(model, *clock, *timeWindow);
            model.dialogs = qtMainWindowDialogs(window.get());
            testWindows =
                std::make_unique<QtTestWindows>(driver, answer, card, options, settings,
                                                window.get(), [this] { window->refresh(); });
            model.testWindows = testWindows->mainWindowHooks();
        });
        window->refresh();
        window->show();
    }
    // testWindows were built with the main window's pointer and go first. The remaining members
    // are destroyed in reverse declaration order afterwards.
    void TearDown() override {
        testWindows.reset();
        window.reset();
    }

    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Texts as std::string, so a failure prints them readably.
    std::string label(const char* name) {
        auto* l = window->findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label yields a readable marker naming it, rather than a crash.
        return l ? l->text().toStdString() : std::string("<no ") + name + ">";
    }
    QWidget& answerWindow() { return testWindows->answerWindow(); }
    // What a screen reader is told: the card is pixels, the verdict mark is coloured markup.
    static std::string spoken(QWidget* widget) {
        // queryAccessibleInterface can return null, which gives the marker text.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Description).toStdString() : "<not accessible>";
    }
    std::string hantei() {
        return spoken(answerWindow().findChild<QLabel*>(QStringLiteral("HanteiL")));
    }
    std::string cardText() {
        return spoken(testWindows->cardWindow().findChild<QWidget*>(QStringLiteral("Display")));
    }
    // Lets the queued call of the driver run, as the event loop does after the handler.
    void settle() {
        // Runs up to 20 rounds while PendingAction is set. The extra round lets the work posted by
        // the last action run.
        for (int i = 0; i < 20 && state.PendingAction != 0; ++i) QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // A learner's key, pressed once the window has been seen (after the key guard).
    void key(QWidget* target, int code, const QString& text = {}) {
        // Each press is stamped kKeyGuardMs later on the host's monotonic clock, so the key guard
        // accepts it. The release follows 20 ms after the press.
        host.monotonicClock += kKeyGuardMs;
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        press.setTimestamp(static_cast<ulong>(host.monotonicClock));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        release.setTimestamp(static_cast<ulong>(host.monotonicClock + 20));
        QCoreApplication::sendEvent(target, &release);
    }
    // Types `text` into AnsweringT(0) key by key and presses Return.
    void type(const QString& text) {
        auto* box = answerWindow().findChild<QTextEdit*>(QStringLiteral("AnsweringT(0)"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        // Key_unknown carrying a character makes the box insert that character as typed text.
        for (QChar c : text) key(box, Qt::Key_unknown, QString(c));
        ASSERT_EQ(box->toPlainText(), text);
        key(box, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(box->toPlainText(), text) << "Return presses OK, it adds no line";
        settle();
    }
    // A number key in the choice layout.
    void choose(int position) {
        // Qt::Key_0 + position gives the number key, and its text is the digit.
        key(&answerWindow(), Qt::Key_0 + position, QString::number(position));
        settle();
    }
    void judgeMyself(bool right) {
        // CHKC must be clicked first; then cmdJudge(1) counts the answer as right and cmdJudge(0)
        // as wrong.
        click(answerWindow(), QStringLiteral("CHKC"));
        click(answerWindow(),
              right ? QStringLiteral("cmdJudge(1)") : QStringLiteral("cmdJudge(0)"));
        settle();
    }
    void next() {
        // In the choice layout the number key 1 moves on. Otherwise OKC2 is used when it is shown,
        // and OKC when it is not.
        if (answer.AnswerMode == QStringLiteral("1"))
            choose(1);
        else if (answer.OKC2.visible)
            click(answerWindow(), QStringLiteral("OKC2"));
        else
            click(answerWindow(), QStringLiteral("OKC"));
        settle();
    }

    // The temporary folder is declared first, so its files are removed after every window is gone.
    QTemporaryDir dir;
    QString path;
    // Built with the settings and state from the ProgramModels base, which are initialised before
    // these members.
    QuestionCardModel card{settings};
    SetTestOptionModel options{state};
    std::unique_ptr<StudyTimeModel> clock;
    std::unique_ptr<StudyTimeWindow> timeWindow;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QtTestWindows> testWindows;
};

TEST_F(WholeRunWindowTest, AWholeTestThroughTheRealWindows) {
    ASSERT_EQ(state.LoadStatus, 1);
    EXPECT_EQ(label("StudentNameL"), "花子");
    EXPECT_EQ(label("HelpLineL"), "F2キーでテストが始まります。");
    ASSERT_TRUE(action("M_Start")->isEnabled());

    // F3: the settings dialog, all questions in file order, Start.
    bool settingsAnswered = false;
    QString gaito;
    // The dialog's answerer reads GaitoL, picks QNumberO(8) and starts. This must be set up before
    // the blocking trigger.
    answerModal(
        window.get(), QStringLiteral("SetTestOption"),
        [&gaito](QWidget& dialog) {
            gaito = dialog.findChild<QLabel*>(QStringLiteral("GaitoL"))->text();
            click(dialog, QStringLiteral("QNumberO(8)"));
            click(dialog, QStringLiteral("cmdButton(1)"));
        },
        &settingsAnswered);
    action("M_Start")->trigger();
    ASSERT_TRUE(settingsAnswered);
    EXPECT_EQ(gaito.toStdString(), "6");
    ASSERT_TRUE(state.TestRunning);
    EXPECT_TRUE(answerWindow().isVisible());
    EXPECT_TRUE(testWindows->cardWindow().isVisible());
    EXPECT_FALSE(action("M_Start")->isEnabled());
    EXPECT_TRUE(action("M_Quit")->isEnabled());
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("CorL"))->isVisible());
    EXPECT_EQ(label("QModeL"), "全順");
    EXPECT_EQ(label("AllQL"), "6");
    EXPECT_EQ(label("Now_QL"), "1");
    EXPECT_EQ(label("KindL"), "地理");
    EXPECT_EQ(label("HelpLineL"), "問題に答えてください。中止はF5キーです。");
    EXPECT_EQ(cardText(), "【問】日本の首都は？");

    // First pass: right, wrong, self-judged right, right, wrong, self-judged wrong.
    type(QStringLiteral("東京"));
    EXPECT_EQ(hantei(), "○");
    EXPECT_EQ(label("CorL"), "1");
    EXPECT_EQ(label("ACorL"), "1");
    EXPECT_EQ(label("TeiL"), "6");
    EXPECT_EQ(label("lHist(1)"), "○");
    EXPECT_EQ(label("HelpLineL"), "おめでとう！正解です。");

    next();
    EXPECT_EQ(label("Now_QL"), "2");
    EXPECT_EQ(cardText(), "【問】鎌倉幕府を開いたのは？");
    ASSERT_EQ(answer.AnswerMode, QStringLiteral("1"));
    // Picks whichever of 1 and 2 is not the correct choice, so the answer is wrong. One right out
    // of two gives 50.00%.
    choose(state.CorrectChoice == 1 ? 2 : 1);
    EXPECT_EQ(hantei(), "×");
    EXPECT_EQ(label("HelpLineL"), "残念！不正解でした。");
    EXPECT_EQ(label("CorPerL"), "50.00%");

    next();
    ASSERT_EQ(answer.AnswerMode, QStringLiteral("0"));
    judgeMyself(true);
    EXPECT_EQ(hantei(), "○");
    next();
    ASSERT_EQ(answer.AnswerMode, QStringLiteral("1"));
    choose(state.CorrectChoice);
    next();
    type(QStringLiteral("1867年"));
    EXPECT_EQ(hantei(), "×");
    next();
    judgeMyself(false);
    // The first pass had three right out of six, so TouL is 3 and TouPerL is 3 / 6 = 50.00%.
    EXPECT_EQ(label("CorL"), "3");
    EXPECT_EQ(label("ACorL"), "6");
    EXPECT_EQ(label("TouL"), "3");
    EXPECT_EQ(label("ATouL"), "6");
    EXPECT_EQ(label("TouPerL"), "50.00%");

    // The end menu after the last question: retry.
    bool menuAnswered = false;
    QString comment;
    bool retryDefault = false;
    answerModal(
        window.get(), QStringLiteral("EndMenuF"),
        [&](QWidget& menu) {
            comment = menu.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            retryDefault = menu.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->isDefault();
            click(menu, QStringLiteral("Command1(0)"));
        },
        &menuAnswered);
    next();
    ASSERT_TRUE(menuAnswered);
    EXPECT_EQ(comment.toStdString(),
              "ちょっと間違いが多いですよ。まだクリアできてない問題があり"
              "ます。もう一度挑戦してください。");
    EXPECT_TRUE(retryDefault);
    // The retry pass is the second run. It asks only the three wrong questions, starting with 鎌倉,
    // and with none answered the rate shows "-%".
    EXPECT_EQ(label("KaisuL"), "2");
    EXPECT_EQ(label("AllQL"), "3");
    EXPECT_EQ(label("CorL"), "0");
    EXPECT_EQ(label("CorPerL"), "-%");
    EXPECT_EQ(cardText(), "【問】鎌倉幕府を開いたのは？");
    choose(state.CorrectChoice);
    EXPECT_EQ(label("TouL"), "4");
    EXPECT_EQ(label("TeiL"), "3") << "a retry pass leaves the retention level";

    // F5 in the middle of the retry pass.
    action("M_Quit")->trigger();
    EXPECT_FALSE(state.TestRunning);
    EXPECT_FALSE(answerWindow().isVisible());
    EXPECT_FALSE(testWindows->cardWindow().isVisible());
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("CorL"))->isVisible());
    EXPECT_TRUE(action("M_Start")->isEnabled());
    EXPECT_FALSE(action("M_Quit")->isEnabled());
    EXPECT_EQ(label("HelpLineL"), "F3キーでテストが始まります。");

    // F9: the quit routine saves the student, the statistics of the first pass and the places
    // of the answer window, then the card.
    settings.writes.clear();
    action("M_End")->trigger();
    EXPECT_TRUE(host.messages.empty());
    // indexOf gives -1 for a key that was not written, so presence is checked before the order.
    const auto at = [this](const char* key) {
        return settings.writes.indexOf(QString::fromLatin1(key));
    };
    EXPECT_GE(at("Student/LastStudentName"), 0);
    EXPECT_LT(at("Student/LastStudentName"), at("AnswerWin/Left"));
    EXPECT_LT(at("AnswerWin/Left"), at("QuestionCard/Left"));
    EXPECT_FALSE(state.ScoresDirty);
    // ScoresDirty being false and the file's length and bytes from offset 42 onward show that the
    // quit wrote the scores of the first pass.
    const QByteArray scores = readFile(ScoreFileName(path));
    ASSERT_EQ(scores.size(), 22 + 20 + 4 * 6);
    EXPECT_EQ(scores.mid(42).toHex(' ').toStdString(),
              "06 01 01 a2 03 01 00 51 06 01 01 a2 06 01 01 a2 03 01 00 51 03 01 00 51");
}

// MK shows what the learner has typed so far; the keyboard saves its place when it closes or
// the test stops, never at quit.
TEST_F(WholeRunWindowTest, TheKeyboardCopiesTheBoxAndKeepsNoPlaceAtQuit) {
    // The default options are accepted, and the typed-answer layout is required for the keyboard.
    // An ASSERT inside the lambda only returns from the lambda.
    const auto startTest = [this] {
        bool answered = false;
        answerModal(
            window.get(), QStringLiteral("SetTestOption"),
            [](QWidget& dialog) { click(dialog, QStringLiteral("cmdButton(1)")); }, &answered);
        action("M_Start")->trigger();
        ASSERT_TRUE(answered);
        ASSERT_TRUE(state.TestRunning);
        ASSERT_EQ(answer.AnswerMode, QStringLiteral("0"));
    };
    const auto openKeyboard = [this] {
        // One character typed before MKC opens the keyboard, so its DKBText must already copy the
        // box.
        auto* box = answerWindow().findChild<QTextEdit*>(QStringLiteral("AnsweringT(0)"));
        for (QChar c : QStringLiteral("東")) key(box, Qt::Key_unknown, QString(c));
        click(answerWindow(), QStringLiteral("MKC"));
        QCoreApplication::processEvents();
        auto* keyboard = answerWindow().findChild<QWidget*>(QStringLiteral("MouKey"));
        ASSERT_NE(keyboard, nullptr);
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_EQ(keyboard->findChild<QLineEdit*>(QStringLiteral("DKBText"))->text(),
                  QStringLiteral("東"));
    };
    startTest();
    openKeyboard();
    settings.writes.clear();
    action("M_Quit")->trigger();  // F5: a stop saves the keyboard's place
    EXPECT_TRUE(settings.writes.contains(QStringLiteral("DisplayKeyboard/Left")));
    // Deleting the first keyboard before the second round keeps findChild from finding the old
    // MouKey.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    startTest();
    openKeyboard();
    settings.writes.clear();
    // The host answers Yes to the question about quitting mid-test. The quit then saves the answer
    // window's place but not the keyboard's.
    host.messageAnswers.push_back(MessageAnswer::Yes);  // quit in the middle of the test
    action("M_End")->trigger();
    EXPECT_FALSE(state.TestRunning);
    EXPECT_TRUE(settings.writes.contains(QStringLiteral("AnswerWin/Left")));
    EXPECT_FALSE(settings.writes.contains(QStringLiteral("DisplayKeyboard/Left")));
    EXPECT_FALSE(settings.writes.contains(QStringLiteral("DisplayKeyboard/Top")));
}

}  // namespace
