/*
 * Drives the answer window, the end menu dialog and the test-settings dialog with made-up key,
 * input-method and accessibility events, and checks that only keys a learner meant change the
 * test. LearnerKeysTest builds an AnswerWindow on the fixture's answer model and turns each
 * hand-over from the window into a `pending` flag. runPending then runs the driver and refreshes
 * the window, standing in for the program's queued call, and every press calls it. Each press
 * moves the fake monotonic clock and stamps its events from it, with or without the auto-repeat
 * flag, so the key guard can tell a held or bounced key from a fresh one. The keyboard tests join
 * a MouKeyWindow through a queued connection, so its copy of the box only changes once events are
 * processed.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "drill/DriverFixture.h"
#include "drill/EndMenuDialog.h"
#include "drill/SetTestOptionDialog.h"
#include "drill/SetTestOptionModel.h"
#include "program/KeyGuard.h"
#include "support/RecordingSettingsStore.h"
#include "views/AnswerWindow.h"
#include "views/MouKeyWindow.h"

// Only the keys a learner meant are judged: held and bounced keys, empty answers, Tab, and an
// input method's composition on every path that reads the answer.
namespace {

class LearnerKeysTest : public DriverFixture {
  protected:
    LearnerKeysTest() : window(answer) {
        // Replacing onAction means a hand-over is only counted and flagged instead of running the
        // driver inside the key handler, so each test decides when the driver runs.
        answer.onAction = [this] {
            ++handOvers;
            pending = true;
        };
        // Showing and activating the window gives focus to its widgets, so focusWidget() and
        // focus-dependent key handling behave as they would on screen.
        window.show();
        QApplication::setActiveWindow(&window);
    }
    template <typename T>
    T* child(const QString& name) {
        // A missing child is recorded as a non-fatal failure that names the object, and null is
        // returned.
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QTextEdit* box() { return child<QTextEdit>(QStringLiteral("AnsweringT(0)")); }
    QPushButton* button(const char* name) { return child<QPushButton>(QString::fromLatin1(name)); }
    // Runs the driver once the handler has returned, as the program's queued call does.
    void runPending() {
        // Returns at once when nothing is waiting, so calling it after every press is harmless;
        // the flag is cleared before dispatch so that a hand-over raised while the driver runs
        // stays recorded for the next call.
        if (!pending) return;
        pending = false;
        dispatch();
        window.refresh();
    }
    // One key press `afterMs` after the previous one, with or without the auto-repeat flag.
    void press(QWidget* target, int code, const QString& text, qint64 afterMs,
               bool autoRepeat = false) {
        // The clock moves before the press, so the guard measures the gap from the previous key: a
        // press with afterMs 60 comes 60 ms after the last one on host.monotonicClock.
        host.monotonicClock += afterMs;
        // A finger's press and release are apart in time; a held key's repeats are not.
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, text, autoRepeat);
        down.setTimestamp(static_cast<ulong>(host.monotonicClock));
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, text, autoRepeat);
        // The release is stamped 20 ms after its press, so a fresh press never shares a stamp with
        // the previous release, unlike the unflagged held key in the second test.
        up.setTimestamp(static_cast<ulong>(host.monotonicClock + 20));
        QApplication::sendEvent(target, &up);
        runPending();
    }
    void typeText(const QString& text) {
        // A commit-only input method event puts text straight into the box without key presses and
        // without moving the clock.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box(), &commit);
    }
    void compose(const QString& preedit) {
        // A preedit-only event leaves the text as a composition: toPlainText() stays empty until
        // something commits it.
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(box(), &event);
    }
    QString hantei() { return answer.hanteiCaption; }
    // The on-screen keyboard joined to the window as the program joins it, the box focused.
    MouKeyWindow* showKeyboard() {
        // The keyboard's return callback calls window.keyboardReturn(), and the queued
        // answerBoxChanged connection means fieldChanged runs only when events are processed,
        // which the tests use to check the copy before and after processEvents.
        auto* keyboard = new MouKeyWindow(
            window, settings, overwrite, [this] { window.keyboardReturn(); }, &window);
        QObject::connect(&window, &AnswerWindow::answerBoxChanged, keyboard,
                         &MouKeyWindow::fieldChanged, Qt::QueuedConnection);
        keyboard->toggle();
        // After toggle() the answer window is made active again and the box focused, so the input
        // method events that follow reach the box.
        QApplication::setActiveWindow(&window);
        box()->setFocus();
        return keyboard;
    }

    RecordingSettingsStore settings;
    // Passed by reference to each MouKeyWindow this fixture builds.
    bool overwrite = false;
    AnswerWindow window;
    bool pending = false;
};

TEST_F(LearnerKeysTest, HoldingReturnJudgesOneQuestionAndMovesOnNowhere) {
    for (int i = 1; i <= 5; ++i) add(QStringLiteral("問%1").arg(i), QStringLiteral("答"), 3, 0, 5);
    settingsFor(2);
    driver.StartTest();
    typeText(QStringLiteral("答"));
    // The first press waits a full guard, so it counts and the typed answer is judged ○.
    press(box(), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    EXPECT_EQ(hantei(), QStringLiteral("○"));
    // The key stays down for two seconds: its auto-repeats arrive every 33 ms.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Sixty flagged repeats 33 ms apart go to whatever holds focus after the verdict; none may
    // move TestPos past 1 or change the verdict.
    for (int repeat = 0; repeat < 60; ++repeat)
        press(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"), 33, true);
    EXPECT_EQ(driver.test().TestPos, 1);
    EXPECT_EQ(hantei(), QStringLiteral("○"));
    // The unasked questions 2 to 5 keep Tei 5 and show no asks and no history, so no repeat
    // reached them.
    for (int q = 2; q <= 5; ++q) {
        EXPECT_EQ(state.Questions(q).Tei, 5) << q;
        EXPECT_EQ(state.Questions(q).AskCount, 0) << q;
        EXPECT_EQ(state.Questions(q).History, 0) << q;
    }
}

// Where the X server does not flag repeats, a held key comes as release and press pairs that
// share one time stamp.
TEST_F(LearnerKeysTest, AHeldReturnWithoutTheRepeatFlagStillJudgesOnce) {
    for (int i = 1; i <= 3; ++i) add(QStringLiteral("問%1").arg(i), QStringLiteral("答"), 3, 0, 5);
    settingsFor(2);
    driver.StartTest();
    typeText(QStringLiteral("答"));
    press(box(), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    ASSERT_EQ(hantei(), QStringLiteral("○"));
    // Stamps start at 50000 and rise by 33 with the clock; each release and the press after it
    // share one stamp, and these pairs must be treated as one held key.
    ulong stamp = 50000;
    for (int repeat = 0; repeat < 60; ++repeat) {
        host.monotonicClock += 33;
        stamp += 33;
        QWidget* target = QApplication::focusWidget();
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        up.setTimestamp(stamp);
        QApplication::sendEvent(target, &up);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        down.setTimestamp(stamp);
        QApplication::sendEvent(target, &down);
        runPending();
    }
    EXPECT_EQ(driver.test().TestPos, 1);
    EXPECT_EQ(hantei(), QStringLiteral("○"));
    // Released for good; a fresh press a moment later moves on.
    host.monotonicClock += 200;
    // A 200 ms gap on both the clock and the stamp makes this a separate press, so it moves the
    // test on to question 2.
    QKeyEvent fresh(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    fresh.setTimestamp(stamp + 200);
    QApplication::sendEvent(QApplication::focusWidget(), &fresh);
    runPending();
    EXPECT_EQ(driver.test().TestPos, 2);
}

TEST_F(LearnerKeysTest, HoldingANumberKeyChoosesOnceAndLeavesTheVerdictInSight) {
    add(QStringLiteral("選べ"), QStringLiteral("?正|誤|偽"));
    add(QStringLiteral("次"), QStringLiteral("?甲|乙"));
    settingsFor(2);
    driver.StartTest();
    // A number key sent to the window itself chooses an answer; the full guard wait makes the
    // first press count.
    press(&window, Qt::Key_2, QStringLiteral("2"), kKeyGuardMs);
    EXPECT_FALSE(hantei().isEmpty());
    for (int repeat = 0; repeat < 30; ++repeat)
        press(&window, Qt::Key_2, QStringLiteral("2"), 33, true);
    EXPECT_EQ(driver.test().TestPos, 1);
    EXPECT_FALSE(hantei().isEmpty());
    // One ask on question 1 shows the thirty repeats judged nothing further.
    EXPECT_EQ(state.Questions(1).AskCount, 1);
}

TEST_F(LearnerKeysTest, ASecondKeyInsideTheGuardDoesNothingAndOutsideItActs) {
    add(QStringLiteral("問1"), QStringLiteral("答"));
    add(QStringLiteral("問2"), QStringLiteral("答"));
    add(QStringLiteral("選べ"), QStringLiteral("?正|誤"));
    add(QStringLiteral("選べ"), QStringLiteral("?正|誤"));
    settingsFor(2);
    driver.StartTest();
    typeText(QStringLiteral("答"));
    press(box(), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    ASSERT_EQ(hantei(), QStringLiteral("○"));
    // Bounced 60 ms later onto the focused OK: the verdict stays.
    press(button("OKC"), Qt::Key_Return, QStringLiteral("\r"), 60);
    EXPECT_EQ(driver.test().TestPos, 1);
    EXPECT_EQ(hantei(), QStringLiteral("○"));
    // The same Return on OK after a full guard is accepted and moves on to question 2.
    press(button("OKC"), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    EXPECT_EQ(driver.test().TestPos, 2);
    // The question just presented: a key at once does nothing, even typing.
    press(box(), Qt::Key_A, QStringLiteral("a"), 10);
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    typeText(QStringLiteral("答"));
    press(box(), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    // OK after a full guard moves on to question 3, the first choice question.
    press(button("OKC"), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    // Five choices: a number pressed twice within 60 ms answers once and shows the verdict.
    ASSERT_EQ(answer.AnswerMode, QStringLiteral("1"));
    press(&window, Qt::Key_1, QStringLiteral("1"), kKeyGuardMs);
    press(&window, Qt::Key_1, QStringLiteral("1"), 60);
    EXPECT_EQ(driver.test().TestPos, 3);
    EXPECT_FALSE(hantei().isEmpty());
    // Return and Space move on from a choice verdict, as OK does from a typed one.
    press(&window, Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    EXPECT_EQ(driver.test().TestPos, 4);
    press(&window, Qt::Key_1, QStringLiteral("1"), kKeyGuardMs);
    ASSERT_FALSE(hantei().isEmpty());
    // The end menu is replaced by a callback that counts its calls and clicks entry 5, so Space
    // after the last choice verdict is shown to reach the end of the pass exactly once.
    int endMenus = 0;
    driver.dialogs.endMenu = [&](EndMenuModel& menu) {
        ++endMenus;
        menu.click(5);
    };
    press(&window, Qt::Key_Space, QStringLiteral(" "), kKeyGuardMs);
    EXPECT_EQ(endMenus, 1);
}

TEST_F(LearnerKeysTest, AnEmptyAnswerBoxIsNotJudgedUnlessTheQuestionAcceptsEmpty) {
    add(QStringLiteral("首都は？"), QStringLiteral("東京"), 3, 0, 5);
    add(QStringLiteral("空でもよい"), QStringLiteral("東京|"), 3, 0, 5);
    settingsFor(2);
    driver.StartTest();
    // The help line, the sound count and question 1's figures are kept so that an empty Return and
    // a mouse click on OK can both be shown to change nothing.
    const QString prompt = helpLine;
    const size_t soundsBefore = host.sounds.size();
    press(box(), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    button("OKC")->click();
    runPending();
    EXPECT_TRUE(hantei().isEmpty());
    EXPECT_TRUE(box()->toPlainText().isEmpty()) << "Return added no line break";
    EXPECT_EQ(helpLine, prompt);
    EXPECT_EQ(host.sounds.size(), soundsBefore);
    EXPECT_EQ(state.Questions(1).AskCount, 0);
    EXPECT_EQ(state.Questions(1).Tei, 5);
    typeText(QStringLiteral("東京"));
    press(box(), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    press(button("OKC"), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    ASSERT_EQ(driver.test().TestPos, 2);
    // Question 2's answer list ends with an empty alternative, so the empty box is judged there
    // and counted as one ask.
    press(box(), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    EXPECT_EQ(hantei(), QStringLiteral("○"));
    EXPECT_EQ(state.Questions(2).AskCount, 1);
}

TEST_F(LearnerKeysTest, TabLeavesTheAnswerBoxAndShiftTabComesBack) {
    add(QStringLiteral("年は？"), QStringLiteral("1789"));
    settingsFor(2);
    driver.StartTest();
    box()->setFocus();
    ASSERT_TRUE(box()->hasFocus());
    // Tab after a full guard moves focus out of the box and inserts no tab character.
    press(box(), Qt::Key_Tab, QStringLiteral("\t"), kKeyGuardMs);
    EXPECT_FALSE(box()->hasFocus());
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    // The clock moves a full guard before Shift+Backtab so the press is not inside the guard; it
    // is sent to whatever took focus after Tab.
    host.monotonicClock += kKeyGuardMs;
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &back);
    EXPECT_TRUE(box()->hasFocus());
    typeText(QStringLiteral("1789"));
    press(box(), Qt::Key_Return, QStringLiteral("\r"), kKeyGuardMs);
    EXPECT_EQ(hantei(), QStringLiteral("○"));
}

// The composition still open when the answer is read is the answer, whichever way OK is
// pressed; the offscreen platform's commit() delivers nothing, as fcitx5 5.0.16's does not.
TEST_F(LearnerKeysTest, TheOpenCompositionIsJudgedWhenOkIsPressedThroughAccessibility) {
    add(QStringLiteral("首都は？"), QStringLiteral("東京"));
    settingsFor(2);
    driver.StartTest();
    box()->setFocus();
    compose(QStringLiteral("東京"));
    EXPECT_TRUE(box()->toPlainText().isEmpty()) << "still a composition";
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(button("OKC"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ok->actionInterface(), nullptr);
    // The OK press comes through the accessibility action, not a mouse or key event, so the
    // window's own reading of the answer must pick up the open composition.
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is animated: the click comes a moment later.
    QElapsedTimer waited;
    waited.start();
    // Events are processed in 20 ms slices until the animated click raises a hand-over, giving up
    // after 5 seconds.
    while (!pending && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    runPending();
    EXPECT_EQ(hantei(), QStringLiteral("○"));
    // After judging, the box holds the composed text as plain text.
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("東京"));
}

TEST_F(LearnerKeysTest, TheOpenCompositionIsJudgedThroughTheKeyboardsReturn) {
    add(QStringLiteral("首都は？"), QStringLiteral("東京"));
    settingsFor(2);
    driver.StartTest();
    MouKeyWindow* keyboard = showKeyboard();
    compose(QStringLiteral("東"));
    compose(QStringLiteral("東京"));
    // Processing events lets the queued fieldChanged reach the keyboard before its copy is
    // checked.
    QCoreApplication::processEvents();
    // Typing while the keyboard is shown leaves the composition alone.
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    EXPECT_TRUE(keyboard->findChild<QLineEdit*>(QStringLiteral("DKBText"))->text().isEmpty());
    // Clicking the keyboard's SpKey(2) button raises the hand-over that runPending then judges.
    keyboard->findChild<QPushButton*>(QStringLiteral("SpKey(2)"))->click();
    runPending();
    EXPECT_EQ(hantei(), QStringLiteral("○"));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("東京"));
}

TEST_F(LearnerKeysTest, TheKeyboardCopiesWhatTheInputMethodCommitsOnceTheBoxIsDone) {
    add(QStringLiteral("首都は？"), QStringLiteral("東京"));
    settingsFor(2);
    driver.StartTest();
    MouKeyWindow* keyboard = showKeyboard();
    compose(QStringLiteral("とうきょう"));
    typeText(QStringLiteral("東京"));
    auto* copy = keyboard->findChild<QLineEdit*>(QStringLiteral("DKBText"));
    EXPECT_TRUE(copy->text().isEmpty()) << "copied only after the box's own handling";
    // The queued fieldChanged copies the committed text only when events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(copy->text(), QStringLiteral("東京"));
}

class EndMenuKeysTest : public ::testing::Test {
  protected:
    StatusPanel panel;
    FakeUiHost host;
    // Only a press is sent and it has no time stamp, so the gaps on host.monotonicClock alone
    // separate the keys.
    void press(QWidget* target, int code, qint64 afterMs, bool autoRepeat = false) {
        host.monotonicClock += afterMs;
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, {}, autoRepeat);
        QApplication::sendEvent(target, &down);
    }
};

TEST_F(EndMenuKeysTest, TheReturnThatEndedThePassDoesNotChooseAndEnterPressesTheFocusedButton) {
    panel.CorL = QStringLiteral("8");
    panel.ACorL = QStringLiteral("10");
    EndMenuModel model(panel, true, host);
    EndMenuDialog dialog(model, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* retry = dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    auto* review = dialog.findChild<QPushButton*>(QStringLiteral("Command1(1)"));
    retry->setFocus();
    press(retry, Qt::Key_Return, 60);          // bounced
    press(retry, Qt::Key_Return, 5000, true);  // held
    EXPECT_FALSE(model.closed());
    review->setFocus();
    // A Return after a full guard on the focused second button closes the menu with result 1.
    press(review, Qt::Key_Return, kKeyGuardMs);
    EXPECT_TRUE(model.closed());
    EXPECT_EQ(model.result(), 1);
}

class SettingsKeysTest : public ::testing::Test {
  protected:
    // Ten questions of one kind give the settings dialog a minimal loaded set to work on.
    SettingsKeysTest() {
        QuestionSet& set = state.QuestionSet;
        set.FileName = QStringLiteral("small.mnr");
        set.QCount = 10;
        set.KindCount = 1;
        set.KindName[1] = QStringLiteral("歴史");
        state.Questions.reset(10);
        for (int q = 1; q <= 10; ++q) {
            state.Questions(q).Imp = 3;
            state.Questions(q).Kind = 1;
        }
        state.TestSettingsFromDefaults = true;
    }
    // Sends `code` to the button named `name` once the dialog is up; closes it if still open.
    void showAndPress(const char* name, int code, bool autoRepeat) {
        // The key is queued on a zero timer so it is sent from inside showSettings once the dialog
        // is up; if the press leaves the dialog open, it is rejected so that showSettings can
        // return.
        QTimer::singleShot(0, &dialog, [&, name, code, autoRepeat] {
            auto* target = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(target->isEnabled());
            target->setFocus();
            QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, {}, autoRepeat);
            QApplication::sendEvent(target, &down);
            leftOpen = dialog.isVisible();
            if (leftOpen) dialog.reject();
        });
        dialog.showSettings();
    }

    ProgramState state;
    // Members are built in declaration order, so state exists before the model that takes it and
    // the model before the dialog that takes it.
    SetTestOptionModel model{state};
    SetTestOptionDialog dialog{model, nullptr};
    bool leftOpen = false;
};

TEST_F(SettingsKeysTest, EnterOnTheFocusedCancelCancels) {
    showAndPress("cmdButton(2)", Qt::Key_Return, false);
    EXPECT_FALSE(leftOpen);
    // Return on the focused cancel button closes the dialog and leaves LoadStatus at 0.
    EXPECT_EQ(state.LoadStatus, 0);
}

TEST_F(SettingsKeysTest, AHeldReturnStartsNothing) {
    showAndPress("cmdButton(1)", Qt::Key_Return, true);
    EXPECT_TRUE(leftOpen);
    // The only difference from the held press above is the auto-repeat flag, and that alone
    // decides whether the dialog closes and sets LoadStatus to 1.
    showAndPress("cmdButton(1)", Qt::Key_Return, false);
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(state.LoadStatus, 1);
}

}  // namespace
