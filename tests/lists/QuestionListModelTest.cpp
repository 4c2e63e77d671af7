/*
 * Tests the question-list model behind two windows. One lists all questions with a student's
 * figures; the other reviews one pass in asking order, with each result and answer.
 * fillAllQuestionsList or fillReviewList builds the rows from a ProgramState holding a small
 * question bank, and also sets the object name, caption, headers and design widths. fitColumns
 * widens columns from measured text, columnWidths shares out spare width, and load and unload
 * carry the shared window place through the settings store. The free helpers that make single
 * cells are tested on their own.
 */
#include <gtest/gtest.h>

#include "lists/QuestionListCells.h"
#include "lists/QuestionListModel.h"
#include "lists/ReviewPass.h"
#include "lists/ShowQuestionList.h"
#include "program/ProgramState.h"
#include "support/RecordingSettingsStore.h"
#include "support/SmallQuestionBank.h"

namespace {

// Builds an expected row from UTF-8 literals so Japanese cells compare as QString.
QStringList cells(std::initializer_list<const char*> texts) {
    QStringList row;
    for (const char* t : texts) row << QString::fromUtf8(t);
    return row;
}

// Header texts in column order, so a whole layout is checked in one comparison.
QStringList headers(const QuestionListModel& model) {
    QStringList result;
    for (const ListColumn& c : model.columns()) result << c.header;
    return result;
}

std::vector<int> widths(const QuestionListModel& model) {
    std::vector<int> result;
    for (const ListColumn& c : model.columns()) result.push_back(c.width);
    return result;
}

class QuestionListModelTest : public ::testing::Test {
  protected:
    // Refilled for each test, so changes a test makes to questions or the category count do not
    // leak into other tests.
    void SetUp() override { fillSmallQuestionBank(state); }

    ProgramState state;
    RecordingSettingsStore settings;
    // Only the store is given at construction; the question data arrives with each fill call.
    QuestionListModel model{settings};
};

TEST_F(QuestionListModelTest, AllQuestionsRowsCarryEachQuestionsFigures) {
    model.fillAllQuestionsList(state);
    EXPECT_EQ(model.objectName(), QStringLiteral("frmAllQList"));
    EXPECT_EQ(model.caption(), QStringLiteral("問題の一覧/花子さんの成績 - sekai.mnr"));
    EXPECT_EQ(headers(model), cells({"No.", "重", "分野", "定", "率", "状況", "問題", "正解"}));
    // Design widths in twips, one per header.
    EXPECT_EQ(widths(model), (std::vector<int>{240, 120, 1440, 120, 280, 490, 4500, 1440}));

    const QStringList expected[] = {
        // Right last time: 2 of 3 is 66, not rounded; a typed answer keeps its "|".
        cells({"1", "3", "アジア", "6", "66", "OOX--", "日本", "東京|とうきょう"}),
        // Wrong last time, right before: the choice question shows its correct choice alone.
        cells({"2", "2", "ヨーロッパ", "3", "50", "XO---", "イタリア", "ローマ"}),
        // Never asked: "-" and five "-"; one choice without "|".
        cells({"3", "1", "ヨーロッパ", "5", "-", "-----", "フランス", "パリ"}),
        // 29 of 50 is exactly 58; a line break of the markup is a blank.
        cells({"4", "5", "アジア", "9", "58", "OOOOO", "中国 <b>首都</b>", "北京"}),
        // No category: an empty cell.
        cells({"5", "4", "", "0", "100", "OOOO-", "南極", "なし|"}),
    };
    // One row per question of the five-question bank, in question-number order.
    ASSERT_EQ(static_cast<size_t>(model.rowCount()), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(model.row(static_cast<int>(i)), expected[i]) << "row " << i + 1;
}

TEST_F(QuestionListModelTest, ReviewRowsFollowTheAskingOrderWithTheirResults) {
    // The driver's arrays are sized for every matching question; only the pass's length counts.
    const ReviewPass pass{{4, 2, 3, 1, 5, 0}, {-1, 0, 0, -1, -1, 0}, 4, {}};
    model.fillReviewList(state, pass);
    EXPECT_EQ(model.objectName(), QStringLiteral("frmQList"));
    EXPECT_EQ(model.caption(), QStringLiteral("問題のおさらい - sekai.mnr"));
    EXPECT_EQ(headers(model),
              cells({"問", "判", "No.", "重", "分野", "定", "率", "状況", "問題", "正解", "解答"}));
    EXPECT_EQ(widths(model),
              (std::vector<int>{240, 130, 240, 120, 1440, 120, 280, 490, 4500, 1440, 1440}));

    // No answers recorded: the answer cells stay empty.
    const QStringList expected[] = {
        cells({"1", "○ ", "4", "5", "アジア", "9", "58", "OOOOO", "中国 <b>首都</b>", "北京", ""}),
        cells({"2", "× ", "2", "2", "ヨーロッパ", "3", "50", "XO---", "イタリア", "ローマ", ""}),
        cells({"3", "× ", "3", "1", "ヨーロッパ", "5", "-", "-----", "フランス", "パリ", ""}),
        cells({"4", "○ ", "1", "3", "アジア", "6", "66", "OOX--", "日本", "東京|とうきょう", ""}),
    };
    ASSERT_EQ(static_cast<size_t>(model.rowCount()), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(model.row(static_cast<int>(i)), expected[i]) << "row " << i + 1;
}

TEST_F(QuestionListModelTest, ReviewRowOfANumberOutsideTheFileKeepsItsPlaceWithEmptyCells) {
    // Number 77 has no question in the bank. Its row still keeps the position, number, result and
    // answer, while the question columns stay empty. The count of 5 is cut to the two entries the
    // arrays hold.
    model.fillReviewList(state, ReviewPass{{2, 77}, {0, -1}, 5, {"a", "b"}});
    ASSERT_EQ(model.rowCount(), 2) << "no more rows than the arrays hold";
    EXPECT_EQ(model.row(1), cells({"2", "○ ", "77", "", "", "", "", "", "", "", "b"}));
}

TEST_F(QuestionListModelTest, FileWithoutCategoriesHidesTheCategoryColumnInBothLists) {
    // Without categories the column stays in the layout at width 0, so later column indexes do not
    // shift. Its index is 2 in the full list and 4 in the review, after the 問 and 判 columns.
    state.QuestionSet.KindCount = 0;
    for (bool review : {false, true}) {
        SCOPED_TRACE(review ? "review" : "all questions");
        if (review)
            model.fillReviewList(state, ReviewPass{{1}, {-1}, 1, {}});
        else
            model.fillAllQuestionsList(state);
        const size_t kind = review ? 4 : 2;
        EXPECT_EQ(model.columns()[kind].header, QStringLiteral("分野"));
        EXPECT_EQ(model.columns()[kind].width, 0);
        // The record still says category 1, but the file has none to name.
        EXPECT_EQ(model.cell(0, static_cast<int>(kind)), QString());
    }
}

TEST_F(QuestionListModelTest, QuestionAndAnswerCellsShowThePlainTextOfTheirMarkup) {
    Question& q = state.Questions(1);
    // Backslash codes such as \c12 and \l1 are dropped, \n becomes a blank, the &w1 code with its
    // quoted text vanishes, && becomes one &, and a doubled backslash becomes one.
    q.Texts[1] = QString::fromUtf8("\\c12首都\\c00は\\nどこ&w1\"x\"？\\\\");
    q.Texts[2] = QString::fromUtf8("\\l1オーストラリア\\l0|A&&B");
    Question& choice = state.Questions(2);
    // A leading ? marks a choice question, so only the first choice is shown after its markup is
    // stripped.
    choice.Texts[2] = QString::fromUtf8("?\\u1ローマ\\u0\\n(イタリア)|ミラノ");
    model.fillAllQuestionsList(state);
    EXPECT_EQ(model.cell(0, 6), QString::fromUtf8("首都は どこ？\\"));
    EXPECT_EQ(model.cell(0, 7), QString::fromUtf8("オーストラリア|A&B"));
    EXPECT_EQ(model.cell(1, 7), QString::fromUtf8("ローマ (イタリア)"));
}

TEST_F(QuestionListModelTest, ReviewAnswerColumnShowsWhatWasAnsweredOnOneLine) {
    // Typed text as typed (escape characters included), a choice's text, a self-judged mark,
    // and a position with nothing judged.
    const ReviewPass pass{{1, 2, 4, 3}, {-1, 0, -1, 0}, 4, {"東京&\\c12", "ミラノ", "○", ""}};
    model.fillReviewList(state, pass);
    ASSERT_EQ(model.rowCount(), 4);
    // The answer column shows raw text: unlike the question and answer columns, & and \c12 are
    // kept.
    EXPECT_EQ(model.cell(0, 10), QString::fromUtf8("東京&\\c12"));
    EXPECT_EQ(model.cell(1, 10), QString::fromUtf8("ミラノ"));
    EXPECT_EQ(model.cell(2, 10), QString::fromUtf8("○"));
    EXPECT_EQ(model.cell(3, 10), QString());

    // A newline in an answer becomes a blank. The answer array holds one entry for two rows.
    model.fillReviewList(state, ReviewPass{{1, 2}, {0, 0}, 2, {"a\nb"}});
    EXPECT_EQ(model.cell(0, 10), QStringLiteral("a b"));
    EXPECT_EQ(model.cell(1, 10), QString()) << "a shorter answer array leaves the rest empty";

    // Refilling as the full list drops the answer column again.
    model.fillAllQuestionsList(state);
    EXPECT_FALSE(headers(model).contains(QStringLiteral("解答")));
}

// Every character 100 twips wide in cells, headers 300 twips a character.
ListMetrics fakeMetrics(int* measured = nullptr) {
    // The cell measure counts its calls through the optional pointer so a test can check which
    // cells were measured; the second function measures headers.
    return {[measured](const QString& text) {
                if (measured) ++*measured;
                return 100.0 * static_cast<double>(text.size());
            },
            [](const QString& text) { return 300.0 * static_cast<double>(text.size()); }};
}

TEST_F(QuestionListModelTest, ColumnsWidenToTheirHeaderAndWidestCellNeverBelowTheDesign) {
    state.Questions(3).Texts[2] = QStringLiteral("?") + QString(80, u'あ');
    state.Questions(2).Tei = 1234;
    int measured = 0;
    model.fillAllQuestionsList(state);
    model.fitColumns(fakeMetrics(&measured));
    // No spare width, so the fitted widths come back as they are. Seven columns are measured, all
    // but 問題, over five rows: 35 cells. The fifth row's empty category makes one fewer, and the
    // fourth and fifth rows skip 正解 once it is at its limit, giving 32.
    const std::vector<double> fitted = model.columnWidths(0);
    // No. and 重: their headers; 分野: its design beats "ヨーロッパ"; 定: "1234"; 率: "100"
    // and its header; 状況: its header; 問題: its design width, its cells unmeasured; 正解: the
    // 80-character choice held at the text limit.
    EXPECT_EQ(fitted, (std::vector<double>{900, 300, 1440, 400, 300, 600, 4500, 4500}));
    // One measure per non-empty cell of the measured columns, but none in 正解 after the third
    // row has taken it to its limit.
    EXPECT_EQ(measured, 7 * 5 - 1 - 2);

    // Category count 0 hides the category column, and fitting must keep it at 0 rather than widen
    // it to its header.
    state.QuestionSet.KindCount = 0;
    // Ten x's measure 1000 twips, less than the 1440 design width of the answer column.
    model.fillReviewList(state, ReviewPass{{1, 3}, {-1, 0}, 2, {QString(10, u'x'), {}}});
    model.fitColumns(fakeMetrics());
    const std::vector<double> review = model.columnWidths(0);
    ASSERT_EQ(review.size(), 11u);
    EXPECT_EQ(review[4], 0) << "a hidden category column stays hidden";
    EXPECT_EQ(review[10], 1440) << "解答: the design width beats ten characters";
    // Fitting only widens: every column keeps at least its design width.
    for (size_t c = 0; c < review.size(); ++c)
        EXPECT_GE(review[c], model.columns()[c].width) << model.columns()[c].header.toStdString();
}

TEST_F(QuestionListModelTest, QuestionAndAnswerColumnsShareTheSpareWidth) {
    model.fillAllQuestionsList(state);
    const std::vector<double> design{240, 120, 1440, 120, 280, 490, 4500, 1440};
    // 5000 twips is below the 8630 design total, so every column stays at its design width.
    EXPECT_EQ(model.columnWidths(5000), design) << "too narrow: nothing shrinks";
    // 5940 twips spare, split 4500 : 1440 between the question and the answer.
    const std::vector<double> wide = model.columnWidths(8630 + 5940);
    // Spare width goes to the question and answer columns in proportion to their design widths,
    // whose sum is 5940, so each exactly doubles: 9000 and 2880.
    EXPECT_DOUBLE_EQ(wide[6], 4500 + 5940 * 4500.0 / 5940);
    EXPECT_DOUBLE_EQ(wide[7], 1440 + 5940 * 1440.0 / 5940);
    // The first six columns never take spare width.
    for (size_t c = 0; c < 6; ++c) EXPECT_EQ(wide[c], design[c]);
}

TEST_F(QuestionListModelTest, CaptionWithoutAStudent) {
    // An empty student name leaves the name slot empty but keeps the text around it.
    state.CurrentStudent.clear();
    model.fillAllQuestionsList(state);
    EXPECT_EQ(model.caption(), QStringLiteral("問題の一覧/さんの成績 - sekai.mnr"));
}

// The cell is correct times 100 over asked, truncated, or "-" when never asked. The int16_t
// maximum still yields 100.
TEST(QuestionListCellsTest, PercentIsTheExactIntegerPart) {
    const struct {
        int16_t ask, cor;
        const char* cell;
    } cases[] = {
        {0, 0, "-"}, {3, 2, "66"}, {4, 4, "100"},   {50, 29, "58"},
        {3, 0, "0"}, {7, 1, "14"}, {100, 57, "57"}, {32767, 32767, "100"},
    };
    for (const auto& c : cases) {
        Question q;
        q.AskCount = c.ask;
        q.CorCount = c.cor;
        EXPECT_EQ(percentCell(q), QString::fromUtf8(c.cell)) << c.cor << " of " << c.ask;
    }
}

// The history is five base-3 digits shown from the highest digit down: 0 is "-", 1 is X, 2 is O.
// For example 1*81+2*27 has digits 1,2,0,0,0, which gives XO---. 242 is all 2s and 121 all 1s.
TEST(QuestionListCellsTest, HistoryReadsMostRecentFirstAndNeverLeavesTheTable) {
    MarkTables marks;
    marks.fill();
    const struct {
        int history;
        const char* cell;
    } cases[] = {
        {0, "-----"},
        {1 * 81 + 2 * 27, "XO---"},
        {242, "OOOOO"},
        {121, "XXXXX"},
        {2, "----O"},
        {1, "----X"},
        // Outside 0..242 cannot come from a score read; it must not index past the table.
        {243, "-----"},
        {-5, "-----"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(historyCell(marks, c.history), QString::fromUtf8(c.cell)) << c.history;
}

// -1 maps to the correct mark and 0 to the wrong one, each followed by a blank.
TEST(QuestionListCellsTest, ResultMarkMapsAPassResultThroughTheTable) {
    MarkTables marks;
    marks.fill();
    EXPECT_EQ(resultMark(marks, -1), QStringLiteral("○ "));
    EXPECT_EQ(resultMark(marks, 0), QStringLiteral("× "));
}

// With a leading ?, the cell is the first choice up to the next |, and empty when that choice is
// empty. A ? anywhere else is plain text, so the whole text is shown.
TEST(QuestionListCellsTest, AnswerShowsTheCorrectChoiceOrTheWholeText) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"?ローマ|ミラノ|ナポリ", "ローマ"},
        {"?パリ", "パリ"},
        {"?|a|b", ""},
        {"東京|とうきょう", "東京|とうきょう"},
        {"", ""},
        {"?", ""},
        {"a?b|c", "a?b|c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerCell(QString::fromUtf8(c.text)), QString::fromUtf8(c.cell)) << c.text;
}

TEST_F(QuestionListModelTest, PlaceComesFromListWinAndGoesBackInOrder) {
    // An empty store gives the ListWin defaults.
    model.load();
    EXPECT_EQ(model.left(), 15);
    EXPECT_EQ(model.top(), 1440);
    EXPECT_EQ(model.height(), 3435);
    EXPECT_EQ(model.width(), 9555);

    // Arguments are left, top, width, height, but the writes go Left, Top, Height, Width: 4000 is
    // stored as Width and 6000 as Height.
    model.unload(915, 300, 4000, 6000);
    EXPECT_EQ(settings.writes,
              QStringList({"ListWin/Left", "ListWin/Top", "ListWin/Height", "ListWin/Width"}));
    EXPECT_EQ(settings.raw().value(QStringLiteral("ListWin/Left")).toString(),
              QStringLiteral(" 915"));
    EXPECT_EQ(settings.raw().value(QStringLiteral("ListWin/Height")).toString(),
              QStringLiteral(" 6000"));

    QuestionListModel next(settings);
    next.load();
    EXPECT_EQ(next.left(), 915);
    EXPECT_EQ(next.top(), 300);
    EXPECT_EQ(next.height(), 6000);
    EXPECT_EQ(next.width(), 4000);
}

// Both windows read and write one place. Each run saves it 600 to the right, so the three openings
// see 15, 615 and 1215, whichever list closed last.
TEST_F(QuestionListModelTest, BothListsShareTheirPlaceWhicheverClosedLast) {
    std::vector<std::pair<QString, double>> opened;
    // Stands in for the modal run: it records the name and left edge, presses end, and saves the
    // place moved 600 to the right.
    const ModalWindow<QuestionListModel> window = [&](QuestionListModel& shown) {
        opened.emplace_back(shown.objectName(), shown.left());
        shown.endClicked();
        EXPECT_TRUE(shown.closeRequested());
        shown.unload(shown.left() + 600, shown.top(), shown.width(), shown.height());
    };
    ShowAllQuestionsList(state, settings, window);
    ShowReviewList(state, settings, ReviewPass{{1}, {-1}, 1, {}}, window);
    ShowAllQuestionsList(state, settings, window);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], std::make_pair(QStringLiteral("frmAllQList"), 15.0));
    EXPECT_EQ(opened[1], std::make_pair(QStringLiteral("frmQList"), 615.0));
    EXPECT_EQ(opened[2], std::make_pair(QStringLiteral("frmAllQList"), 1215.0));
}

TEST_F(QuestionListModelTest, ShowFillsTheListBeforeTheWindowRuns) {
    // The list is filled before the window callback runs. The place is saved only through the
    // window's unload, so a callback that never unloads writes nothing.
    size_t rows = 0;
    QString caption;
    ShowAllQuestionsList(state, settings, [&](QuestionListModel& shown) {
        rows = static_cast<size_t>(shown.rowCount());
        caption = shown.caption();
    });
    EXPECT_EQ(rows, 5u);
    EXPECT_EQ(caption, QStringLiteral("問題の一覧/花子さんの成績 - sekai.mnr"));
    EXPECT_TRUE(settings.writes.isEmpty()) << "a window that never ran saves no place";
}

}  // namespace
