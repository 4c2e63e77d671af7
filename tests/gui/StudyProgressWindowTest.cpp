/*
 * Checks the study progress chart as the main window opens it from its mark menu: where the menu
 * entry sits and when it is enabled, the stacked bars and summary table built from the question
 * bank, which refreshes rebuild them, the category and importance views, PNG export, and that a
 * single window keeps its size under ChartWin. The fixture builds the main window and its clock
 * over the small bank and binds the Qt dialogs to that window, so the chart opens as its child and
 * findChild can reach it. Each test opens the chart through openChart, which sets FileOpen and
 * refreshes before triggering, because a disabled entry opens nothing.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChartView>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTemporaryDir>

#include "drill/TestDriver.h"
#include "info/StudyTimeModel.h"
#include "info/StudyTimeWindow.h"
#include "program/ProgramState.h"
#include "program/Twips.h"
#include "progress/StudyProgressWindow.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowModel.h"
#include "shell/QtMainWindowDialogs.h"
#include "support/FakeUiHost.h"
#include "support/ProgramModels.h"
#include "support/RecordingSettingsStore.h"
#include "support/SmallQuestionBank.h"
#include "views/AnswerWindowModel.h"

namespace {

using Values = std::vector<qreal>;

// Copies a bar set's values into a vector so a whole stack can be compared in one expectation. In
// the fixture's bank, position n holds the questions at retention level n and the last of the
// eleven positions holds those never asked. For example, アジア's levels 6 and 9 give ones at
// positions 6 and 9.
Values values(const QBarSet* set) {
    Values result;
    for (int i = 0; i < set->count(); ++i) result.push_back(set->at(i));
    return result;
}

// The main window with the program's Qt windows, on the five questions of the small bank:
// アジア (levels 6 and 9), ヨーロッパ (level 3 and one never asked), one without a category.
class StudyProgressWindowTest : public ::testing::Test, protected ProgramModels {
  protected:
    // The bank is filled before the file path is set, and the dialogs are bound to this window
    // before the first refresh. That refresh sets the menu entry's enabled state from the state
    // before any test looks at it.
    StudyProgressWindowTest() {
        model.load(QStringLiteral("/tmp"));
        clock.load();
        fillSmallQuestionBank(state);
        state.QuestionSet.FilePath = QStringLiteral("/data/sekai.mnr");
        model.dialogs = qtMainWindowDialogs(&window);
        window.refresh();
    }

    // Every test reaches the entry by its object name, so renaming the action breaks all of them.
    QAction* entry() { return window.findChild<QAction*>(QStringLiteral("M_ShowProgress")); }
    // FileOpen must be set and the window refreshed before the trigger, since a trigger on the
    // still-disabled entry opens no chart.
    void openChart() {
        state.FileOpen = true;
        window.refresh();
        entry()->trigger();
    }
    // Returns the first chart child, or nullptr once a closed chart has been deleted.
    // OneWindowKeepsItsPlaceInChartWin checks that there is never more than one.
    StudyProgressWindow* chart() { return window.findChild<StudyProgressWindow*>(); }
    // value(0) yields nullptr rather than failing when the chart has no series, and qobject_cast
    // passes that null through.
    QStackedBarSeries* series() {
        auto* view = chart()->findChild<QChartView*>(QStringLiteral("chart"));
        return qobject_cast<QStackedBarSeries*>(view->chart()->series().value(0));
    }
    QTableWidget* table() { return chart()->findChild<QTableWidget*>(QStringLiteral("grSummary")); }
    // Reads one row cell by cell across every column, so every cell of the row must hold an item.
    QStringList tableRow(int row) {
        QStringList cells;
        for (int c = 0; c < table()->columnCount(); ++c) cells << table()->item(row, c)->text();
        return cells;
    }
    // Sending the posted DeferredDelete events runs any deletion the close queued, so chart()
    // afterwards shows whether the window is really gone.
    void closeChart() {
        chart()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Members are built in declaration order after the ProgramModels base, so clock exists before
    // timeWindow and both exist before window, which takes references to them.
    StudyTimeModel clock{state, host, settings};
    StudyTimeWindow timeWindow{clock};
    MainWindow window{model, clock, timeWindow};
};

// The entry must be the last action of M_Mark, directly after M_ShowAllQList.
TEST_F(StudyProgressWindowTest, MenuEntryFollowsTheQuestionListsAndNeedsALoadedFile) {
    const QList<QAction*> data = window.findChild<QMenu*>(QStringLiteral("M_Mark"))->actions();
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(data.last(), entry());
    EXPECT_EQ(data.at(data.size() - 2)->objectName(), QStringLiteral("M_ShowAllQList"));
    EXPECT_EQ(entry()->text(), QStringLiteral("学習状況のグラフ(&G)"));

    // QAction::trigger does nothing on a disabled action, so no chart appears.
    EXPECT_FALSE(entry()->isEnabled());
    entry()->trigger();
    EXPECT_EQ(chart(), nullptr);

    state.FileOpen = true;
    window.refresh();
    EXPECT_TRUE(entry()->isEnabled());
    // A test does not disable it: the learner watches the bars move.
    state.TestRunning = true;
    window.refresh();
    EXPECT_TRUE(entry()->isEnabled());
    state.TestRunning = false;
    state.FileOpen = false;  // a failed load
    window.refresh();
    EXPECT_FALSE(entry()->isEnabled());
}

// activeModalWidget staying null shows the chart is modeless. The title joins the student's name
// with the file name, without its folder.
TEST_F(StudyProgressWindowTest, ShowsTheStacksAndTheTableWithoutBlockingTheProgram) {
    openChart();
    ASSERT_NE(chart(), nullptr);
    EXPECT_TRUE(chart()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(chart()->windowTitle(), QStringLiteral("学習状況/花子さん - sekai.mnr"));

    // Sets are stacked by category, with the questions that have no category last under 分野なし.
    const QList<QBarSet*> sets = series()->barSets();
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0]->label(), QStringLiteral("アジア"));
    EXPECT_EQ(values(sets[0]), (Values{0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(values(sets[1]), (Values{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(sets[2]->label(), QStringLiteral("分野なし"));
    EXPECT_EQ(values(sets[2]), (Values{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sets[0]->brush().color(), QColor(0xE6, 0x9F, 0x00));

    // One row per category plus the total row. The average level counts only asked questions: the
    // total is (6 + 9 + 3 + 0) / 4 = 4.5, and ヨーロッパ's unasked question is left out of its 3.0.
    ASSERT_EQ(table()->rowCount(), 4);
    QStringList headers;
    for (int c = 0; c < table()->columnCount(); ++c)
        headers << table()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, QStringList({"分野", "問題数", "出題済み", "正解率", "平均定着度"}));
    // 31 of 53 asked is 58.490...; levels 6 and 9.
    EXPECT_EQ(tableRow(0), QStringList({"アジア", "2", "2", "58.49%", "7.5"}));
    EXPECT_EQ(tableRow(1), QStringList({"ヨーロッパ", "2", "1", "50.00%", "3.0"}));
    EXPECT_EQ(tableRow(2), QStringList({"分野なし", "1", "1", "100.00%", "0.0"}));
    EXPECT_EQ(tableRow(3), QStringList({"合計", "5", "4", "61.02%", "4.5"}));
}

// The QPointer shows that a plain refresh keeps the same bar set rather than rebuilding it. The
// verdict's refresh then rebuilds the bars and the table from the new levels.
TEST_F(StudyProgressWindowTest, AVerdictRedrawsItThroughTheMainWindowAndNothingElseDoes) {
    openChart();
    QPointer<QBarSet> asia = series()->barSets().value(0);
    window.refresh();  // the clock's tick: nothing changed, the bars stay as they are
    EXPECT_FALSE(asia.isNull());

    // A test of 日本 alone, answered right: it climbs from level 6 to 7.
    driver.dialogs.settings = [this] {
        state.QuestionSet.ImpSel.fill(true);
        state.QuestionSet.KindSel.fill(true);
        state.QuestionSet.TeiLimit = 9;
        state.OrderMode = 2;
        state.TestLength = 1;
        state.MatchCount = 1;
        state.LoadStatus = 1;
    };
    window.findChild<QAction*>(QStringLiteral("M_Start"))->trigger();
    ASSERT_TRUE(state.TestRunning);
    answer.answerText = QStringLiteral("東京");
    answer.OKC_Click();
    driver.dispatchPendingAction();
    window.refresh();  // as the test windows do after every dispatched action
    // With levels 7 and 9, アジア averages 8.0. The total of (7 + 9 + 3 + 0) / 4 = 4.75 is shown
    // rounded to one decimal as 4.8.
    EXPECT_EQ(state.Questions(1).Tei, 7);
    ASSERT_EQ(series()->barSets().size(), 3);
    EXPECT_EQ(values(series()->barSets()[0]), (Values{0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}));
    // 32 of 54 is 59.259...; levels 7 and 9.
    EXPECT_EQ(tableRow(0), QStringList({"アジア", "2", "2", "59.26%", "8.0"}));
    EXPECT_EQ(tableRow(3), QStringList({"合計", "5", "4", "61.67%", "4.8"}));
}

// Importance gives five stacks and six table rows. The ★ row has one question that was never
// asked, so its rate and average show "-%" and "-". Clicking optKind returns to the three category
// stacks.
TEST_F(StudyProgressWindowTest, ImportanceSwitchRestacksTheBarsAndTheTable) {
    openChart();
    chart()->findChild<QRadioButton*>(QStringLiteral("optImp"))->click();
    const QList<QBarSet*> sets = series()->barSets();
    ASSERT_EQ(sets.size(), 5);
    EXPECT_EQ(sets[4]->label(), QStringLiteral("★★★★★"));
    EXPECT_EQ(values(sets[4]), (Values{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(table()->rowCount(), 6);
    EXPECT_EQ(table()->horizontalHeaderItem(0)->text(), QStringLiteral("重要度"));
    EXPECT_EQ(tableRow(0), QStringList({"★", "1", "0", "-%", "-"}));
    chart()->findChild<QRadioButton*>(QStringLiteral("optKind"))->click();
    EXPECT_EQ(series()->barSets().size(), 3);
}

TEST_F(StudyProgressWindowTest, SavesTheChartAsAPngThatReadsBack) {
    openChart();
    QTemporaryDir dir;
    QString offeredPath;
    QString offeredFilter;
    // The hook replaces the file dialog and records what it is offered. It answers a name without
    // an extension, and the test then reads progress.png, so .png is added to that name.
    chart()->askSaveFileName = [&](const QString& path, const QString& filter) {
        offeredPath = path;
        offeredFilter = filter;
        return dir.filePath(QStringLiteral("progress"));
    };
    chart()->findChild<QAction*>(QStringLiteral("mnuSaveImage"))->trigger();
    EXPECT_EQ(offeredFilter, QStringLiteral("PNG画像 (*.png)"));
    // The offered name is the question file's folder and base name with _学習状況.png appended.
    EXPECT_EQ(offeredPath, QStringLiteral("/data/sekai_学習状況.png"));

    const QImage image(dir.filePath(QStringLiteral("progress.png")));
    ASSERT_FALSE(image.isNull());
    const QSize viewSize = chart()->findChild<QChartView*>(QStringLiteral("chart"))->size();
    // The image matches the chart view's size. The pixel scan then looks for the colour the first
    // set was given, and an empty host.messages shows no error was reported.
    EXPECT_EQ(image.size(), viewSize);
    // The first category's bars are drawn in its colour.
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x)
            found = image.pixel(x, y) == qRgb(0xE6, 0x9F, 0x00);
    EXPECT_TRUE(found);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(StudyProgressWindowTest, OneWindowKeepsItsPlaceInChartWin) {
    openChart();
    StudyProgressWindow* first = chart();
    // The first open uses the default of 13500 × 7200 twips. A second trigger reuses that window
    // instead of adding one.
    EXPECT_EQ(first->size(), QSize(twipsToPixels(13500), twipsToPixels(7200)));
    entry()->trigger();
    EXPECT_EQ(window.findChildren<StudyProgressWindow*>().size(), 1);

    first->resize(twipsToPixels(9000), twipsToPixels(4500));
    closeChart();
    EXPECT_EQ(chart(), nullptr);
    // The width is stored in twips as text with a leading space, and the reopened window takes its
    // size back from it.
    EXPECT_TRUE(settings.writes.contains(QStringLiteral("ChartWin/Width")));
    EXPECT_EQ(settings.raw().value(QStringLiteral("ChartWin/Width")).toString(),
              QStringLiteral(" 9000"));

    // Closed: a verdict reaches no window.
    state.Questions(3).AskCount = 1;
    window.refresh();

    entry()->trigger();
    ASSERT_NE(chart(), nullptr);
    EXPECT_EQ(chart()->size(), QSize(twipsToPixels(9000), twipsToPixels(4500)));
    EXPECT_EQ(values(series()->barSets()[1])[10], 0);
}

}  // namespace
