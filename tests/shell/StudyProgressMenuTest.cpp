/*
 * Checks the study-progress command of MainWindowModel. It covers when the menu item is enabled,
 * that the same StudyProgressModel reaches the dialog hook, and where the open window's place is
 * saved on quit. It also follows how the chart's counts change with loads and verdicts. The
 * fixture gets its models through ProgramModels.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "drill/TestDriver.h"
#include "program/ProgramState.h"
#include "shell/MainWindowModel.h"
#include "support/FakeUiHost.h"
#include "support/ProgramModels.h"
#include "support/RecordingSettingsStore.h"
#include "support/SmallQuestionBank.h"
#include "support/TestFiles.h"
#include "views/AnswerWindowModel.h"

namespace {

// M_ShowProgress through the main window's model, with the window scripted.
class StudyProgressMenuTest : public ::testing::Test, protected ProgramModels {
  protected:
    void SetUp() override {
        model.load(QStringLiteral("/tmp"));
        fillSmallQuestionBank(state);
        // The hook only records the model, so tests can check which object was shown and how
        // often.
        model.dialogs.studyProgress = [this](StudyProgressModel& progress) {
            shown.push_back(&progress);
        };
    }

    std::vector<StudyProgressModel*> shown;
};

TEST_F(StudyProgressMenuTest, OpensOnlyWithALoadedFileAndDuringATest) {
    EXPECT_FALSE(model.menus().ShowProgress);
    model.showProgressMenu();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(model.progress().isOpen());

    state.FileOpen = true;
    state.TestRunning = true;
    EXPECT_TRUE(model.menus().ShowProgress);
    model.showProgressMenu();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], &model.progress());
    EXPECT_TRUE(model.progress().isOpen());
    EXPECT_EQ(model.progress().figures().rows.back()[1], QStringLiteral("5"));
}

TEST_F(StudyProgressMenuTest, QuitKeepsTheOpenWindowsPlaceAfterTheStudentName) {
    state.FileOpen = true;
    model.showProgressMenu();
    model.progress().placeChanged({600, 3000, 9000, 4500});
    // Quit must write the four ChartWin keys right after the student name, in this order; values
    // are stored with a leading blank, as " 3000" shows.
    ASSERT_TRUE(model.closeRequested({}));
    const qsizetype student = settings.writes.indexOf(QStringLiteral("Student/LastStudentName"));
    ASSERT_GE(student, 0);
    EXPECT_EQ(settings.writes.mid(student + 1),
              QStringList({"ChartWin/Left", "ChartWin/Top", "ChartWin/Height", "ChartWin/Width"}));
    EXPECT_EQ(settings.raw().value(QStringLiteral("ChartWin/Top")).toString(),
              QStringLiteral(" 3000"));
}

// Reading the same file again under the same student looks the same from outside: the load
// says that every question must be counted again. A verdict then counts the question on the card.
TEST_F(StudyProgressMenuTest, LoadsCountEveryQuestionAndVerdictsTheOneOnTheCard) {
    QTemporaryDir dir;
    host.folder = dir.path();
    writeFile(dir.filePath(QStringLiteral("a.mnr")), nativeFile(QStringLiteral("A"), 2));
    model.openCommandLine(dir.filePath(QStringLiteral("a.mnr")));
    ASSERT_TRUE(state.FileOpen);
    // Gives question 1 one ask at Tei 3, so the chart counts one question at index 3.
    state.Questions(1).AskCount = 1;
    state.Questions(1).Tei = 3;
    model.showProgressMenu();
    const auto& series = model.progress().figures().series;
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].counts[3], 1);

    model.OpenQuestionFile();  // no score file: both questions fresh again
    model.refreshProgress();
    // Reloading without a score file resets both questions, moving the one out of index 3 into
    // index 10 with the other.
    EXPECT_EQ(series[0].counts[3], 0);
    EXPECT_EQ(series[0].counts[10], 2);

    // The scripted settings choose every importance, a Tei limit of 9 and a test of two questions,
    // and report the file loaded, so startMenu begins the test at once.
    driver.dialogs.settings = [this] {
        state.QuestionSet.ImpSel.fill(true);
        state.QuestionSet.TeiLimit = 9;
        state.OrderMode = 2;
        state.TestLength = 2;
        state.MatchCount = 2;
        state.LoadStatus = 1;
    };
    model.startMenu();
    ASSERT_TRUE(state.TestRunning);
    answer.answerText = QStringLiteral("答え1");
    answer.OKC_Click();
    driver.dispatchPendingAction();
    model.refreshProgress();
    EXPECT_EQ(series[0].counts[6], 1);  // right: 5 + 1
    EXPECT_EQ(series[0].counts[10], 1);
    // The last row's fourth cell reads 100.00% after this single right verdict.
    EXPECT_EQ(model.progress().figures().rows.back()[3], QStringLiteral("100.00%"));
}

}  // namespace
