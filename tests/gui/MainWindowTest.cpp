/*
 * Checks the main window built from the fixture's models: each action's name, caption, shortcut
 * and start state, label places converted from twips, panel visibility, texts and colours, the
 * room inside the percentage boxes, and that help entries reach the fake host. The constructor
 * loads the model and the study-time model and refreshes the window, so every test starts from the
 * window's idle state. The members are declared clock, timeWindow, window, so each is built before
 * the one that takes it by reference.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>

#include "drill/TestDriver.h"
#include "info/StudyTimeModel.h"
#include "info/StudyTimeWindow.h"
#include "program/ProgramState.h"
#include "program/Twips.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowModel.h"
#include "support/FakeUiHost.h"
#include "support/ProgramModels.h"
#include "support/RecordingSettingsStore.h"
#include "views/AnswerWindowModel.h"

namespace {

class MainWindowTest : public ::testing::Test, protected ProgramModels {
  protected:
    MainWindowTest() {
        // The folder given to load is where the help test expects the manual to be opened from.
        model.load(QStringLiteral("/tmp"));
        clock.load();
        window.refresh();
    }
    QAction* action(const char* name) {
        // Null when no action has that object name.
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }
    QLabel* label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }

    StudyTimeModel clock{state, host, settings};
    StudyTimeWindow timeWindow{clock};
    MainWindow window{model, clock, timeWindow};
};

TEST_F(MainWindowTest, MenusCarryTheirNamesCaptionsKeysAndStartStates) {
    struct Entry {
        const char* name;
        const char* caption;
        int key;
        bool enabled;
    };
    const Entry entries[] = {
        {"M_ReadStart", "読み込み・テスト開始(&A)", Qt::Key_F2, true},
        {"M_Start", "テスト開始(&S)", Qt::Key_F3, false},
        {"M_Read", "問題ファイルを読み込む(&O)", Qt::Key_F4, true},
        {"M_Quit", "途中でやめる(&Q)", Qt::Key_F5, false},
        {"M_End", "終了(&X)", Qt::Key_F9, true},
        {"M_Markin", "ｽﾁｭｰﾃﾞﾝﾄの選択(&S)", 0, true},
        {"M_ShowAllQList", "問題の一覧(&L)", 0, false},
        {"M_ShowDoc", "説明書表示(&M)", Qt::Key_F1, true},
        {"M_ShowTimeWin", "学習時間(&T)", 0, true},
        {"M_Refinet(1)", "作者のホームページを見る(&P)", 0, true},
        {"M_Refinet(2)", "作者にメールを出す(&M)", 0, true},
        {"M_About", "バージョン情報(&A)", 0, true},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        QAction* a = action(e.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
        // An entry with key 0 expects no shortcut at all.
        EXPECT_EQ(a->shortcut(), e.key ? QKeySequence(e.key) : QKeySequence());
        if (e.key) {
            // Application-wide shortcuts fire whichever window of the application is active, not
            // only when the main window has focus.
            EXPECT_EQ(a->shortcutContext(), Qt::ApplicationShortcut);
        }
        EXPECT_EQ(a->isEnabled(), e.enabled);
    }
    for (const char* menu : {"M_Test", "M_Mark", "M_Option"})
        EXPECT_NE(window.findChild<QMenu*>(QString::fromLatin1(menu)), nullptr) << menu;
    EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("M_Option"))->title(),
              QStringLiteral("ヘルプ(&H)"));
}

TEST_F(MainWindowTest, AlwaysVisiblePanelStandsWhereItsTwipsSay) {
    struct Place {
        const char* name;
        int left, top, width, height;
        const char* text;
        const char* tip;
    };
    const Place places[] = {
        {"Label9", 60, 60, 1815, 255, "スチューデント:", ""},
        {"StudentNameL", 180, 360, 1875, 315, "", "生徒の名前"},
        {"HelpLineL", 60, 1560, 7635, 315, "F2キーでテストが始まります。", "ここに説明が出ます"},
        {"LNTime", 7740, 1560, 735, 315, "00:00", "学習時間 0時間0分"},
    };
    window.show();
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QLabel* l = label(p.name);
        ASSERT_NE(l, nullptr);
        // Left, top, width and height each go through twipsToPixels on their own, so the expected
        // rectangle matches only if the window converts the same four values.
        EXPECT_EQ(l->geometry(), QRect(twipsToPixels(p.left), twipsToPixels(p.top),
                                       twipsToPixels(p.width), twipsToPixels(p.height)));
        EXPECT_EQ(l->text(), QString::fromUtf8(p.text));
        EXPECT_EQ(l->toolTip(), QString::fromUtf8(p.tip));
        EXPECT_TRUE(l->isVisible());
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mnemora Win"));
    // The LNTime background is checked as an exact RGB value.
    EXPECT_EQ(label("LNTime")->palette().color(QPalette::Window), QColor(255, 255, 128));
}

TEST_F(MainWindowTest, TestPanelIsHiddenUntilATestRuns) {
    window.show();
    for (const char* name : {"KaisuL", "CorL", "CorPerL", "TouPerL", "ImpL", "KindL", "TeiL",
                             "QPerL", "lHist(1)", "lHist(5)", "Label1", "Label11"}) {
        QLabel* l = label(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_FALSE(l->isVisible()) << name;
    }
    EXPECT_EQ(label("CorPerL")->text(), QStringLiteral("-%"));
    EXPECT_EQ(label("TouPerL")->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(label("lHist(3)")->toolTip(), QStringLiteral("３度前の結果"));
    // The history marks are placed by twips too; the fourth mark starts at 5700 twips.
    EXPECT_EQ(label("lHist(4)")->geometry().left(), twipsToPixels(5700));
    EXPECT_EQ(label("lHist(1)")->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(label("ImpL")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// The panel shows the figures the test left, the history marks in their colours.
TEST_F(MainWindowTest, TestPanelDrawsTheStatusFigures) {
    state.Panel.CorL = QStringLiteral("3");
    state.Panel.lHist[1] = QStringLiteral("○");
    // Colours are given as 0xRRGGBB integers: 0x000080 is expected as QColor(0, 0, 128) and
    // 0x800000 as QColor(128, 0, 0).
    state.Panel.lHistColor[1] = 0x000080;
    state.Panel.lHist[2] = QStringLiteral("×");
    state.Panel.lHistColor[2] = 0x800000;
    window.refresh();
    EXPECT_EQ(label("CorL")->text(), QStringLiteral("3"));
    EXPECT_EQ(label("lHist(1)")->text(), QStringLiteral("○"));
    EXPECT_EQ(label("lHist(1)")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(label("lHist(1)")->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(label("lHist(2)")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // A mark whose colour was never set is drawn in black.
    EXPECT_EQ(label("lHist(3)")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(MainWindowTest, TheWidestPercentageKeepsAMarginInsideItsBox) {
    for (const char* name : {"CorPerL", "TouPerL", "QPerL"}) {
        SCOPED_TRACE(name);
        QLabel* box = label(name);
        EXPECT_TRUE(box->alignment() & Qt::AlignRight);
        EXPECT_EQ(box->indent(), 2);
        // The widest figure plus the indent of 2 on each side must fit inside the label's contents
        // rectangle.
        EXPECT_LE(QFontMetricsF(box->font()).horizontalAdvance(QStringLiteral("100.00%")) + 2 * 2,
                  box->contentsRect().width());
    }
}

TEST_F(MainWindowTest, HelpEntriesReachTheModel) {
    action("M_ShowDoc")->trigger();
    action("M_Refinet(0)")->trigger();
    // Both help entries open through host.shellOpened, in the order they were triggered.
    ASSERT_EQ(host.shellOpened.size(), 2u);
    EXPECT_EQ(host.shellOpened[0], QUrl::fromLocalFile(QStringLiteral("/tmp/mnrw.htm")));
    EXPECT_EQ(host.shellOpened[1].fragment(), QStringLiteral("format"));
    action("M_ShowTimeWin")->trigger();
    // The study-time entry shows the window built in the fixture rather than a new one.
    EXPECT_TRUE(timeWindow.isVisible());
}

}  // namespace
