/*
 * Exercises the answer window and the end-menu dialog as real widgets over the driver's models:
 * names, captions, twips places and accessible names of the controls, a short test answered by an
 * input-method commit, Return and number keys, editing through AnswerField, the ignored close and
 * Escape, the end menu's buttons and defaults, and a verdict's recolouring of the choice numbers.
 * onAction only marks a step pending, and key() then runs it, so each key is followed by at most
 * one dispatch. contrast gives the WCAG ratio used for the verdict colours.
 */
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

#include "drill/DriverFixture.h"
#include "drill/EndMenuDialog.h"
#include "program/KeyGuard.h"
#include "program/Twips.h"
#include "views/AnswerWindow.h"
#include "views/MarkupPictureWidget.h"

namespace {

// A widget with no accessible interface yields an empty name, which the tests treat as a failure.
QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

class AnswerWindowTest : public DriverFixture {
  protected:
    // The window is built over the fixture's answer model, and its handlers reach the driver only
    // through onAction.
    AnswerWindowTest() : window(answer) {
        // The program queues the driver after the handler; here it runs right after it.
        answer.onAction = [this] {
            // handOvers counts every step handed to the driver; the full test through the window
            // expects one per key sent.
            ++handOvers;
            pending = true;
        };
    }
    template <typename T>
    T* child(const QString& name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Clearing pending before dispatch means a step that hands over again is not run in the same
    // call.
    void runPending() {
        if (!pending) return;
        pending = false;
        dispatch();
    }
    // A learner's key, pressed once the window has been seen (after the key guard).
    void key(QWidget* target, int code, const QString& text = {}) {
        // Moving the fake clock by kKeyGuardMs puts the press past the guard, which would
        // otherwise drop a key that comes too soon after the window appears.
        host.monotonicClock += kKeyGuardMs;
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        runPending();
    }

    AnswerWindow window;
    bool pending = false;
};

TEST_F(AnswerWindowTest, ControlsCarryTheirNamesCaptionsPlacesAndAccessibleNames) {
    EXPECT_EQ(window.objectName(), QStringLiteral("frmAnswer"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("解答ウィンドウ"));
    const struct {
        const char* name;
        const char* caption;
        QRect place;
    } buttons[] = {
        {"MKC", "MK", twipsRect(60, 60, 435, 375)},
        {"CHKC", "Chk", twipsRect(480, 60, 555, 375)},
        {"OKC", "OK", twipsRect(1020, 60, 855, 375)},
        {"OKC2", "次の問題", twipsRect(60, 60, 1815, 375)},
        {"cmdJudge(1)", "○正解", twipsRect(60, 60, 915, 375)},
        {"cmdJudge(0)", "×不正解", twipsRect(960, 60, 915, 375)},
    };
    for (const auto& b : buttons) {
        auto* w = child<QPushButton>(QString::fromUtf8(b.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(w->geometry(), b.place) << b.name;
        EXPECT_EQ(accessibleName(w), QString::fromUtf8(b.caption));
    }
    EXPECT_EQ(child<QPushButton>("MKC")->toolTip(),
              QStringLiteral("ディスプレイにキーボードを出す"));
    EXPECT_EQ(child<QPushButton>("CHKC")->toolTip(), QStringLiteral("入力を省いて答えを見る"));
    EXPECT_EQ(child<QPushButton>("OKC")->toolTip(), QStringLiteral("答えを入力し終えたら押す"));
    auto* box = child<QTextEdit>("AnsweringT(0)");
    EXPECT_EQ(box->geometry(), twipsRect(1920, 60, 7275, 378));
    EXPECT_FALSE(accessibleName(box).isEmpty());
    // The answer box must accept an input method, or Japanese answers could not be typed into it.
    EXPECT_TRUE(box->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(accessibleName(child<QLabel>("HanteiL")).isEmpty());
    EXPECT_FALSE(accessibleName(child<MarkupPictureWidget>("AnswerInfoP")).isEmpty());
    for (int i = 1; i <= 5; ++i) {
        auto* label = child<QLabel>(QStringLiteral("ChoiceL(%1)").arg(i));
        // 0xFF10 is the full-width digit zero, so label i shows the full-width digit i.
        EXPECT_EQ(label->text(), QString(QChar(0xFF10 + i)));
        // Each choice row is 300 twips below the one before it.
        EXPECT_EQ(label->geometry().topLeft(), twipsRect(60, 60 + 300 * (i - 1), 1, 1).topLeft());
        EXPECT_FALSE(accessibleName(label).isEmpty());
        auto* choice = child<MarkupPictureWidget>(QStringLiteral("Choice(%1)").arg(i));
        EXPECT_EQ(choice->geometry().left(), twipsToPixels(420));
        EXPECT_FALSE(accessibleName(choice).isEmpty());
    }
    // The design size less the frame; the choice layout raises it.
    EXPECT_EQ(window.minimumSize(), QSize(twipsToPixels(9285), twipsToPixels(1095)));
    answer.switchLayout(QStringLiteral("1"));
    window.refresh();
    // Switching to layout "1" raises the minimum height from 1095 to 1605 twips.
    EXPECT_EQ(window.minimumSize(), QSize(twipsToPixels(9285), twipsToPixels(1995 - 390)));
}

TEST_F(AnswerWindowTest, ATestThroughTheRealWindow) {
    add(QStringLiteral("首都は？"), QStringLiteral("東京"));
    add(QStringLiteral("選べ"), QStringLiteral("?正|誤"));
    settingsFor(2);
    driver.StartTest();
    auto* box = child<QTextEdit>("AnsweringT(0)");
    // A word committed by a Japanese input method, then Return: judged, no line break.
    QInputMethodEvent commit;
    // A commit string inserts text with no key events, the way an input method hands over a
    // finished word.
    commit.setCommitString(QStringLiteral("東京"));
    QApplication::sendEvent(box, &commit);
    key(box, Qt::Key_Return, QStringLiteral("\r"));
    auto* hantei = child<QLabel>("HanteiL");
    EXPECT_TRUE(hantei->text().contains(QStringLiteral("○")));
    // The verdict caption is rich text drawn in #0000ff, while its accessible description is the
    // bare ○.
    EXPECT_TRUE(hantei->text().contains(QStringLiteral("#0000ff")));
    EXPECT_EQ(hantei->accessibleDescription(), QStringLiteral("○"));
    EXPECT_EQ(state.Questions(1).Tei, 1);
    // Return judged the answer but left no line break in the box.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("東京"));
    // Return on the focused OK moves on, as Return answered.
    key(child<QPushButton>("OKC"), Qt::Key_Return, QStringLiteral("\r"));
    // The choice layout: number keys choose.
    EXPECT_FALSE(child<QPushButton>("OKC")->isVisibleTo(&window));
    EXPECT_TRUE(child<QLabel>("ChoiceL(1)")->isVisibleTo(&window));
    EXPECT_FALSE(child<QLabel>("ChoiceL(3)")->isEnabled());
    EXPECT_EQ(child<MarkupPictureWidget>(QStringLiteral("Choice(%1)").arg(state.CorrectChoice))
                  ->accessibleDescription(),
              QStringLiteral("正"));
    // Qt's digit key codes are consecutive, so Qt::Key_0 plus n is the key for digit n.
    key(&window, Qt::Key_0 + state.CorrectChoice, QString::number(state.CorrectChoice));
    EXPECT_EQ(driver.test().TestResults[2], -1);
    // The number label of the right choice turns blue once the verdict is shown.
    EXPECT_EQ(child<QLabel>(QStringLiteral("ChoiceL(%1)").arg(state.CorrectChoice))
                  ->palette()
                  .color(QPalette::Window),
              QColor(0, 0, 255));
    // The real end menu, answered by a click once it is up.
    QString comment;
    // singleShot(0) fires once exec() has started its loop, so the comment is read and Command1(5)
    // is clicked while the modal dialog is up.
    driver.dialogs.endMenu = [&](EndMenuModel& menu) {
        EndMenuDialog dialog(menu, &window);
        QTimer::singleShot(0, &dialog, [&] {
            comment = dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            dialog.findChild<QPushButton*>(QStringLiteral("Command1(5)"))->click();
        });
        dialog.exec();
    };
    key(&window, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(comment, QStringLiteral("全問クリアです。よくできました。"));
    EXPECT_FALSE(state.TestRunning);
    // Four hand-overs: Return in the box, Return on OKC, the choice key and the key that ends the
    // test.
    EXPECT_EQ(handOvers, 4);
}

TEST_F(AnswerWindowTest, TheKeyboardEditsTheAnswerBoxAndItsReturnPressesOk) {
    add(QStringLiteral("首都は？"), QStringLiteral("東京"));
    settingsFor(2);
    driver.StartTest();
    int changes = 0;
    QObject::connect(&window, &AnswerWindow::answerBoxChanged, [&] { ++changes; });
    // The window is driven through its AnswerField interface; setting the text there also updates
    // the model's answerText.
    AnswerField& field = window;
    field.setTextAndCaret(QStringLiteral("東京都"), 2);
    EXPECT_EQ(answer.answerText, QStringLiteral("東京都"));
    EXPECT_EQ(field.caretPosition(), 2);
    // setSelection takes a start and an end, so 2 to 3 selects one character.
    field.setSelection(2, 3);
    EXPECT_EQ(field.selectionStart(), 2);
    EXPECT_EQ(field.selectionLength(), 1);
    field.setTextAndCaret(QStringLiteral("東京"), 2);
    EXPECT_GE(changes, 2);
    // keyboardReturn acts as OK and hands the judgement to the driver, which runPending then runs.
    window.keyboardReturn();
    runPending();
    EXPECT_TRUE(child<QLabel>("HanteiL")->text().contains(QStringLiteral("○")));
}

TEST_F(AnswerWindowTest, CloseAndEscapeAreIgnored) {
    window.show();
    // close() returning false means the close request was refused.
    EXPECT_FALSE(window.close());
    key(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
}

class EndMenuDialogTest : public ::testing::Test {
  protected:
    StatusPanel panel;
    FakeUiHost host;
};

TEST_F(EndMenuDialogTest, ButtonsCommentAndAccessibleNames) {
    panel.CorL = QStringLiteral("8");
    panel.ACorL = QStringLiteral("10");
    // Eight right out of ten with a retry available: Command1(0) is enabled and is the default.
    EndMenuModel model(panel, true, host);
    EndMenuDialog dialog(model, nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("EndMenuF"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("全問終了"));
    EXPECT_EQ(dialog.size(), QSize(twipsToPixels(4545), twipsToPixels(2850)));
    auto* comment = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->geometry(), twipsRect(60, 60, 4335, 795));
    EXPECT_TRUE(comment->text().startsWith(QStringLiteral("もう一息でしたね。")));
    EXPECT_FALSE(accessibleName(comment).isEmpty());
    const struct {
        int index;
        int top;
        const char* caption;
    } rows[] = {{0, 900, "間違った問題にもう１度挑戦！"},
                {1, 1260, "問題のおさらい"},
                {2, 1620, "同じ設定でもう一度挑戦！"},
                {3, 1980, "設定を変える"},
                {5, 2340, "初期画面に戻る"}};
    for (const auto& r : rows) {
        auto* b = dialog.findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(r.index));
        ASSERT_NE(b, nullptr) << r.index;
        EXPECT_EQ(b->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(b->geometry(), twipsRect(60, r.top, 4335, 375));
        EXPECT_EQ(accessibleName(b), QString::fromUtf8(r.caption));
    }
    // The rows skip index 4; no button with that name exists.
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("Command1(4)")), nullptr);
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->isDefault());
    dialog.findChild<QPushButton*>(QStringLiteral("Command1(2)"))->click();
    EXPECT_EQ(model.result(), 2);
}

TEST_F(EndMenuDialogTest, AllClearedDefaultsToTheStartScreenAndEscapeChoosesIt) {
    panel.CorL = QStringLiteral("10");
    panel.ACorL = QStringLiteral("10");
    EndMenuModel model(panel, false, host);
    EndMenuDialog dialog(model, nullptr);
    // With all ten right, the retry button is disabled and the start-screen button Command1(5)
    // becomes the default and takes focus.
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("Command1(5)"))->isDefault());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("Command1(5)"))->hasFocus());
    // Without this step the key guard would drop the Escape.
    host.monotonicClock += kKeyGuardMs;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &esc);
    EXPECT_TRUE(model.closed());
    EXPECT_EQ(model.result(), 5);
}

// WCAG contrast of two colours.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance always goes on top, so the order of a and b does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(AnswerWindowTest, AVerdictRecoloursOnlyTheNumbersAndEachChoiceStartsFresh) {
    // A colour escape at the end and a bold switch leave the surface changed after drawing.
    add(QStringLiteral("選べ"), QStringLiteral("?abc\\c12|\\lBold|plain"));
    add(QStringLiteral("次"), QStringLiteral("?plain|abc|Bold"));
    settingsFor(2);
    driver.StartTest();
    window.refresh();
    const auto choice = [this](int i) {
        return child<MarkupPictureWidget>(QStringLiteral("Choice(%1)").arg(i));
    };
    const auto pictureOf = [&](const QString& text) {
        // Where each choice lands is not fixed by the test, so pictures are found by their
        // accessible text rather than by index.
        for (int i = 1; i <= 5; ++i)
            if (choice(i)->accessibleDescription() == text) return choice(i)->picture();
        ADD_FAILURE() << "no choice " << text.toStdString();
        return QImage();
    };
    const QImage abc = pictureOf(QStringLiteral("abc"));
    const QImage plain = pictureOf(QStringLiteral("plain"));
    const QImage bold = pictureOf(QStringLiteral("Bold"));
    // Any choice other than the right one is wrong.
    const int wrong = state.CorrectChoice == 1 ? 2 : 1;
    key(&window, Qt::Key_0 + wrong, QString::number(wrong));
    ASSERT_FALSE(answer.hanteiCaption.isEmpty());
    // Equal images show that a verdict recolours only the number labels and never redraws the
    // choice pictures.
    EXPECT_TRUE(pictureOf(QStringLiteral("abc")) == abc);
    EXPECT_TRUE(pictureOf(QStringLiteral("plain")) == plain);
    EXPECT_TRUE(pictureOf(QStringLiteral("Bold")) == bold);
    // Readable digits on both verdict colours; white on blue, black stays on red.
    for (int i : {wrong, static_cast<int>(state.CorrectChoice)}) {
        // 4.5 is the WCAG minimum contrast for normal text.
        const QPalette p = child<QLabel>(QStringLiteral("ChoiceL(%1)").arg(i))->palette();
        EXPECT_GE(contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5) << i;
    }
    EXPECT_EQ(child<QLabel>(QStringLiteral("ChoiceL(%1)").arg(state.CorrectChoice))
                  ->palette()
                  .color(QPalette::WindowText),
              QColor(Qt::white));
    // The next question's choices draw as if nothing came before them.
    key(&window, Qt::Key_Return, QStringLiteral("\r"));
    // Return after a choice verdict moves on to the second question.
    ASSERT_EQ(driver.test().TestPos, 2);
    EXPECT_TRUE(pictureOf(QStringLiteral("plain")) == plain);
    // The second question's "Bold" has no \l switch, so it must now draw differently from the
    // first question's bold one.
    EXPECT_FALSE(pictureOf(QStringLiteral("Bold")) == bold) << "regular now, not bold";
}

}  // namespace
