/*
 * Drives StudyProgressModel against a ProgramState holding a small question set, a recording
 * settings store and a fake UI host, and checks what it shows and keeps. The figures carry one
 * stacked series per category or importance, each with eleven bars: levels 0 to 9 and never asked.
 * There is also a table row per series and a total. The tests also follow when refresh recounts
 * and asks for a redraw, how the window place moves through the ChartWin settings, and how the
 * chart picture is saved.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "program/ProgramState.h"
#include "progress/StudyProgressModel.h"
#include "support/FakeUiHost.h"
#include "support/RecordingSettingsStore.h"

namespace {

using Counts = std::array<int, kProgressBars>;

// Twelve questions in three categories, one of them empty, and two without a category: every
// retention level once among the asked ones, and two never asked.
void fillFixture(ProgramState& state) {
    state.FileOpen = true;
    state.CurrentStudent = QStringLiteral("花子");
    QuestionSet& set = state.QuestionSet;
    set.FileName = QStringLiteral("sekai.mnr");
    set.FilePath = QStringLiteral("/data/sekai.mnr");
    set.KindCount = 3;
    set.KindName[1] = QStringLiteral("首都");
    set.KindName[2] = QStringLiteral("山と川");
    set.KindName[3] = QStringLiteral("歴史");
    struct Record {
        int16_t imp, kind, tei, ask, cor;
    };
    const Record records[] = {
        {1, 1, 0, 3, 0},  {2, 1, 1, 3, 1}, {3, 1, 2, 3, 2}, {4, 1, 3, 3, 3},
        {5, 2, 4, 1, 1},  {5, 2, 5, 2, 1}, {3, 2, 6, 7, 6}, {1, 0, 7, 1, 0},
        {2, 0, 8, 32, 1}, {4, 2, 9, 4, 4}, {3, 1, 5, 0, 0},  // never asked, fresh level 5
        {2, 2, 5, 0, 0},
    };
    // Far more slots than records; QCount, set below to twelve, limits what the model counts.
    state.Questions.reset(9999);
    int n = 0;
    for (const Record& r : records) {
        Question& q = state.Questions(++n);
        q.Imp = r.imp;
        q.Kind = r.kind;
        q.Tei = r.tei;
        q.AskCount = r.ask;
        q.CorCount = r.cor;
    }
    set.QCount = static_cast<int16_t>(n);
}

// Converts UTF-8 literals, in order, into a ProgressRow for comparison.
ProgressRow row(std::initializer_list<const char*> cells) {
    ProgressRow r;
    size_t i = 0;
    for (const char* c : cells) r[i++] = QString::fromUtf8(c);
    return r;
}

class StudyProgressModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fillFixture(state);
        // Each call to changed counts as one redraw, so the tests can check how often the model
        // asks for one.
        model.changed = [this] { ++redraws; };
    }

    ProgramState state;
    RecordingSettingsStore settings;
    FakeUiHost host;
    // Declared after the three objects it is built on, so they are constructed before the model.
    StudyProgressModel model{state, settings, host};
    int redraws = 0;
};

TEST_F(StudyProgressModelTest, StacksTheQuestionsOfEachCategoryByRetentionLevel) {
    model.open();
    const ProgressFigures& f = model.figures();
    EXPECT_EQ(f.caption, QStringLiteral("学習状況/花子さん - sekai.mnr"));
    // The three named categories come first, in order and including the empty 歴史, then 分野なし for
    // Kind 0.
    ASSERT_EQ(f.series.size(), 4u);
    // Each array indexes levels 0 to 9 and then the never asked bar; 首都 holds levels 0 to 3 plus
    // its fresh question.
    const std::pair<const char*, Counts> expected[] = {
        {"首都", {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"山と川", {0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1}},
        {"歴史", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"分野なし", {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.series[i].name, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(f.series[i].counts, expected[i].second);
    }
    EXPECT_EQ(StudyProgressModel::barLabels(),
              QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "未出題"}));
    // Level 5 holds one asked question; the two fresh ones stand in 未出題.
    EXPECT_EQ(f.highestBar, 2);
    EXPECT_EQ(f.axisTop, 2);
    EXPECT_EQ(f.axisStep, 1);
}

TEST_F(StudyProgressModelTest, TableGivesExactRatesAndMeansPerCategoryAndInTotal) {
    // The question count takes every question, while asked takes only those with AskCount above
    // zero. The rate divides summed CorCount by summed AskCount. The mean level uses asked
    // questions only, so the two fresh level 5 questions leave it alone.
    model.open();
    const ProgressFigures& f = model.figures();
    EXPECT_EQ(f.headers, QStringList({"分野", "問題数", "出題済み", "正解率", "平均定着度"}));
    const ProgressRow expected[] = {
        // 6 of 12 asked; levels 0..3 of the four asked: 1.5.
        row({"首都", "5", "4", "50.00%", "1.5"}),
        // 12 of 14: 85.714..., rounded to 85.71; levels 4, 5, 6, 9: 6.0.
        row({"山と川", "5", "4", "85.71%", "6.0"}),
        // Nothing in it: nothing asked.
        row({"歴史", "0", "0", "-%", "-"}),
        // 1 of 33 is 3.0303...: 3.03; levels 7 and 8: 7.5.
        row({"分野なし", "2", "2", "3.03%", "7.5"}),
        // 19 of 59 is 32.2033...; levels 0..9 once each: 4.5.
        row({"合計", "12", "10", "32.20%", "4.5"}),
    };
    ASSERT_EQ(f.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(f.rows[i], expected[i]) << i;
}

TEST_F(StudyProgressModelTest, ImportanceSwitchStacksByStarsWithTheirOwnRows) {
    model.open();
    // open has already asked for one redraw; the switch must ask for exactly one more.
    redraws = 0;
    model.setGrouping(StudyProgressModel::Grouping::Importance);
    EXPECT_EQ(redraws, 1);
    const ProgressFigures& f = model.figures();
    EXPECT_EQ(f.headers.first(), QStringLiteral("重要度"));
    // Imp 1 to 5 become one to five stars; ★ holds the questions at levels 0 and 7.
    const std::pair<const char*, Counts> expected[] = {
        {"★", {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},     {"★★", {0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
        {"★★★", {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}},   {"★★★★", {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"★★★★★", {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
    };
    ASSERT_EQ(f.series.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(f.series[i].name, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(f.series[i].counts, expected[i].second) << i;
    }
    // ★★: asked 3 and 32 times, right 1 and 1: 2 of 35 is 5.714...; levels 1 and 8.
    EXPECT_EQ(f.rows[1], row({"★★", "3", "2", "5.71%", "4.5"}));
    EXPECT_EQ(f.rows.back(), row({"合計", "12", "10", "32.20%", "4.5"}));
}

TEST_F(StudyProgressModelTest, ColoursComeFromOnePaletteAndTheNinthCategoryOnIsHatched) {
    // Sixteen categories make the palette repeat: eight distinct colours, then the same ones
    // hatched from the ninth category on.
    state.QuestionSet.KindCount = 16;
    for (int k = 1; k <= 16; ++k) state.QuestionSet.KindName[k] = QStringLiteral("分野%1").arg(k);
    model.open();
    const auto& series = model.figures().series;
    ASSERT_EQ(series.size(), 17u);  // 16 categories and the questions without one
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_FALSE(series[i].hatched) << i;
        EXPECT_TRUE(series[i + 8].hatched) << i;
        EXPECT_EQ(series[i + 8].colour, series[i].colour) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(series[i].colour, series[j].colour);
    }
    EXPECT_EQ(series[0].colour, 0xE69F00u);
    EXPECT_EQ(series[16].name, QStringLiteral("分野なし"));
    // The no-category series stays plain even past the eighth position.
    EXPECT_FALSE(series[16].hatched);
}

TEST_F(StudyProgressModelTest, FileWithoutCategoriesIsOneStack) {
    // With no categories, every question falls into the single 分野なし stack whatever its Kind, so
    // its row equals the total row of the other tests.
    state.QuestionSet.KindCount = 0;
    model.open();
    const ProgressFigures& f = model.figures();
    ASSERT_EQ(f.series.size(), 1u);
    EXPECT_EQ(f.series[0].name, QStringLiteral("分野なし"));
    EXPECT_EQ(f.rows[0], row({"分野なし", "12", "10", "32.20%", "4.5"}));
}

TEST_F(StudyProgressModelTest, RefreshRecountsOnlyWhileOpenAndTellsOnlyOfChanges) {
    // Before open, the model neither counts nor signals.
    model.refresh();
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(model.figures().series.empty());

    model.open();
    EXPECT_EQ(redraws, 1);
    model.refresh();  // nothing changed: no redraw
    EXPECT_EQ(redraws, 1);

    // A verdict: the fresh question of 首都 is answered right and climbs to level 6.
    Question& q = state.Questions(11);
    q.AskCount = 1;
    q.CorCount = 1;
    q.Tei = 6;
    // Only question 11 is recounted. 首都 now has 13 asks and 7 right answers, and 7 / 13 =
    // 53.846...%. Its levels 0, 1, 2, 3 and 6 average 12 / 5 = 2.4.
    model.refresh(11);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(model.figures().series[0].counts, (Counts{1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(model.figures().rows[0], row({"首都", "5", "5", "53.85%", "2.4"}));

    // Another student: every question is counted again.
    state.CurrentStudent = QStringLiteral("太郎");
    state.Questions(1).Tei = 4;
    // No question number is given; the new student makes the model count everything, and question
    // 1 moves from bar 0 to bar 4.
    model.refresh();
    EXPECT_EQ(redraws, 3);
    EXPECT_EQ(model.figures().caption, QStringLiteral("学習状況/太郎さん - sekai.mnr"));
    EXPECT_EQ(model.figures().series[0].counts, (Counts{0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0}));

    // The same file read again under the same student: the load says so.
    state.Questions(1).Tei = 0;
    // Marks the statistics as replaced, so the next refresh recounts and puts question 1 back into
    // bar 0.
    model.statisticsReplaced();
    model.refresh();
    EXPECT_EQ(redraws, 4);
    EXPECT_EQ(model.figures().series[0].counts[0], 1);

    // A failed load leaves nothing to show.
    state.FileOpen = false;
    // With no file open, the figures are emptied and the caption loses student and file, which
    // still counts as a change.
    model.refresh();
    EXPECT_EQ(redraws, 5);
    EXPECT_EQ(model.figures().caption, QStringLiteral("学習状況"));
    EXPECT_TRUE(model.figures().series.empty());
    EXPECT_TRUE(model.figures().rows.empty());

    // Once the window is closed, refresh neither recounts nor signals, even with a file open
    // again.
    model.closed({});
    state.FileOpen = true;
    model.refresh();
    EXPECT_EQ(redraws, 5);
}

TEST_F(StudyProgressModelTest, ValuesOutsideTheirRangesAreCountedWithoutIndexingOutside) {
    // A twelve-slot array, so the oversized QCount below cannot reach past it.
    Questions twelve;
    twelve.reset(12);
    for (int n = 1; n <= 12; ++n) twelve(n) = state.Questions(n);
    state.Questions = twelve;
    state.QuestionSet.QCount = 30000;  // beyond the array: only the records there count
    Question& q = state.Questions(1);
    // Level, category and importance are all out of range. The expectations put the question on
    // top level 9, with no category, and at five stars.
    q.Tei = 42;
    q.Kind = 17;
    q.Imp = 9;
    model.open();
    EXPECT_EQ(model.figures().rows.back()[1], QStringLiteral("12"));
    EXPECT_EQ(model.figures().series.back().counts[9], 1);  // no category, the top level
    model.setGrouping(StudyProgressModel::Grouping::Importance);
    EXPECT_EQ(model.figures().series[4].counts[9], 1);  // ★★★★★
}

TEST_F(StudyProgressModelTest, AxisStepsAreWholeAndAtMostEight) {
    struct Case {
        int questions, top, step;
    };
    // Each case expects a whole step, with at most eight steps up to the top. For 9, steps of 1
    // would need nine, so step 2 reaches 10 in five. 17 takes step 5 to reach 20, and 9999 takes
    // 2000 to reach 10000.
    for (const Case c : {Case{1, 1, 1}, Case{8, 8, 1}, Case{9, 10, 2}, Case{17, 20, 5},
                         Case{41, 50, 10}, Case{9999, 10000, 2000}}) {
        // fillFixture and reset clear the previous case, and only Imp is set. Every question
        // stands in the same bar, so highestBar equals the count.
        fillFixture(state);
        state.Questions.reset(9999);
        for (int n = 1; n <= c.questions; ++n) state.Questions(n).Imp = 1;
        state.QuestionSet.QCount = static_cast<int16_t>(c.questions);
        model.open();
        EXPECT_EQ(model.figures().highestBar, c.questions);
        EXPECT_EQ(model.figures().axisTop, c.top) << c.questions;
        EXPECT_EQ(model.figures().axisStep, c.step) << c.questions;
    }
}

TEST_F(StudyProgressModelTest, PlaceComesFromChartWinAndIsKeptOnCloseAndAtQuit) {
    model.open();
    // The place expected from a store with nothing saved: 15, 2100, 13500 and 7200.
    EXPECT_EQ(model.place().Left, 15);
    EXPECT_EQ(model.place().Top, 2100);
    EXPECT_EQ(model.place().Width, 13500);
    EXPECT_EQ(model.place().Height, 7200);
    // Quitting while open writes the four ChartWin keys in this order.
    model.quitting();
    EXPECT_EQ(settings.writes,
              QStringList({"ChartWin/Left", "ChartWin/Top", "ChartWin/Height", "ChartWin/Width"}));

    model.placeChanged({300, 450, 9000, 4500});
    // The place handed to closed is the one stored, not the earlier placeChanged one; each value
    // is written as text with a leading space.
    model.closed({315, 465, 9015, 4515});
    EXPECT_EQ(settings.raw().value(QStringLiteral("ChartWin/Left")).toString(),
              QStringLiteral(" 315"));
    EXPECT_EQ(settings.raw().value(QStringLiteral("ChartWin/Height")).toString(),
              QStringLiteral(" 4515"));
    settings.writes.clear();
    model.quitting();  // closed: nothing more to keep
    EXPECT_TRUE(settings.writes.isEmpty());

    // A second model on the same store reads back the place kept on close.
    StudyProgressModel next(state, settings, host);
    next.open();
    EXPECT_EQ(next.place().Left, 315);
    EXPECT_EQ(next.place().Width, 9015);
}

TEST_F(StudyProgressModelTest, SavesThePngWholeAndReportsAFailure) {
    QTemporaryDir dir;
    state.QuestionSet.FilePath = dir.filePath(QStringLiteral("sekai.mnr"));
    model.open();
    // The picture is suggested next to the question file, named after its base name followed by
    // _学習状況.png.
    EXPECT_EQ(model.suggestedImagePath(), dir.filePath(QStringLiteral("sekai_学習状況.png")));
    EXPECT_EQ(StudyProgressModel::imageFilter(), QStringLiteral("PNG画像 (*.png)"));

    // Without a file name the picture is offered in the current folder.
    state.QuestionSet.FilePath.clear();
    EXPECT_EQ(model.suggestedImagePath(), host.folder + QStringLiteral("/学習状況.png"));

    const QByteArray png("\x89PNG\r\n\x1a\n-bytes");
    EXPECT_FALSE(model.saveImage(QString(), png));  // cancelled
    // A path without an extension gets .png added.
    EXPECT_TRUE(model.saveImage(dir.filePath(QStringLiteral("chart")), png));
    QFile written(dir.filePath(QStringLiteral("chart.png")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), png);
    EXPECT_TRUE(host.messages.empty());

    // The folder does not exist, so saving fails and the host shows one exclamation message.
    EXPECT_FALSE(model.saveImage(dir.filePath(QStringLiteral("missing/chart.png")), png));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(
        host.messages[0].text.startsWith(QStringLiteral("画像を保存できませんでした。\n(")));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    // Empty picture data is refused with a second message, and no file is left behind.
    EXPECT_FALSE(model.saveImage(dir.filePath(QStringLiteral("empty.png")), QByteArray()));
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.png"))));
}

}  // namespace
