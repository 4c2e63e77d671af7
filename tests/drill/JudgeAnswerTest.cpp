/*
 * Drives whole questions through DriverFixture to check judging. Typed answers are compared
 * exactly, apart from a few listed character equivalences. Also covered: choice questions with
 * their colours and shuffle, self-judging through Chk, the statistics and history written after a
 * verdict, retry passes, the percentage text and the answers kept for the review list. Each test
 * adds questions, starts a pass with order mode 2, answers through the answer window model and
 * calls dispatch so the driver judges.
 */
#include "drill/DriverFixture.h"
#include "program/PercentText.h"

namespace {

// One typed-answer case: the question's answer field, what is typed, the expected verdict and the
// info text printed after it.
struct TypedCase {
    const char* name;
    QString answerText;
    QString typed;
    bool correct;
    QString printed;  // what AnswerInfoP shows afterwards
};

class TypedJudging : public DriverFixture, public ::testing::WithParamInterface<TypedCase> {};

// In a one-question pass the caption shows ○ or ×, and TestResults[1] records -1 for right and 0
// for wrong. The help line and the sound follow the verdict.
TEST_P(TypedJudging, MarksExactlyAndPrintsTheOtherAnswers) {
    const TypedCase& c = GetParam();
    add(QStringLiteral("問"), c.answerText);
    settingsFor(2);
    driver.StartTest();
    const auto labelsBefore = answer.choiceLBack;
    typeAndJudge(c.typed);
    EXPECT_EQ(answer.hanteiCaption, c.correct ? QStringLiteral("○") : QStringLiteral("×"));
    EXPECT_EQ(driver.test().TestResults[1], c.correct ? -1 : 0);
    EXPECT_EQ(answerInfoText(), c.printed);
    EXPECT_EQ(helpLine, c.correct ? QStringLiteral("おめでとう！正解です。")
                                  : QStringLiteral("残念！不正解でした。"));
    ASSERT_FALSE(host.sounds.empty());
    EXPECT_EQ(host.sounds.back(),
              c.correct ? QStringLiteral("/prog/seikai.wav") : QStringLiteral("/prog/gotou.wav"));
    // Typed answers never colour a number label.
    EXPECT_EQ(answer.choiceLBack, labelsBefore);
}

// Alternatives are split at |, and matching is exact: case, trailing blanks, width, full-width
// spaces and line breaks all count. Only the listed input-method forms of the wave dash, double
// bar, minus, dash and the cent, pound and not signs match their counterparts. A right answer
// prints the other alternatives and a wrong one prints them all. Only the first eleven
// alternatives are kept, so a twelfth is neither matched nor printed.
const TypedCase kTypedCases[] = {
    {"SecondOfThree", "a|b|c", "b", true, "正解は他に a，c"},
    {"UpperCase", "a|b|c", "B", false, "正解は a，b，c"},
    {"TrailingBlank", "a|b|c", "b ", false, "正解は a，b，c"},
    {"SingleAnswer", "東京", "東京", true, ""},
    {"FullWidthIsNotHalfWidth", "abc", "ａｂｃ", false, "正解は abc"},
    {"HalfWidthKanaIsNotFullWidth", "カナ", "ｶﾅ", false, "正解は カナ"},
    {"FullWidthSpaceCounts", "東京都", "東京　都", false, "正解は 東京都"},
    {"LineBreakIsPartOfTheAnswer", "ab", "a\nb", false, "正解は ab"},
    {"InputMethodWaveDash", "10～20", "10〜20", true, ""},
    {"FileWaveDashTypedWindowsForm", "10〜20", "10～20", true, ""},
    {"InputMethodDoubleBar", "a∥b", "a‖b", true, ""},
    {"InputMethodMinus", "－5", "−5", true, ""},
    {"InputMethodDash", "a―b", "a—b", true, ""},
    {"InputMethodCentPoundNot", "￠￡￢", "¢£¬", true, ""},
    {"NoRoundTripToQuestionMark", "a?b", "a😀b", false, "正解は a?b"},
    {"EmptyAnswerTextAcceptsEmpty", "", "", true, ""},
    {"TrailingBarAcceptsEmpty", "x|", "", true, "正解は他に x"},
    {"EleventhAnswerCounts", "0|1|2|3|4|5|6|7|8|9|10", "10", true,
     "正解は他に 0，1，2，3，4，5，6，7，8，9"},
    {"TwelfthIsDropped", "0|1|2|3|4|5|6|7|8|9|10|11", "11", false,
     "正解は 0，1，2，3，4，5，6，7，8，9，10"},
};

// Each instance is named by its case's name field.
INSTANTIATE_TEST_SUITE_P(Answers, TypedJudging, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Judging : public DriverFixture {};

// Choice questions start with ?, and the first alternative is the right one. With three
// alternatives, choices 4 and 5 are disabled. A right pick colours its label 0x0000FF. A wrong
// pick colours the picked label 0xFF0000 and the right one 0x0000FF, and choice verdicts print
// nothing to the info box.
TEST_F(Judging, ChoiceColoursTheChosenAndTheCorrectNumber) {
    add(QStringLiteral("問"), QStringLiteral("?正|誤1|誤2"));
    add(QStringLiteral("問"), QStringLiteral("?正|誤1|誤2"));
    settingsFor(2);
    driver.StartTest();
    ASSERT_EQ(answer.AnswerMode, QStringLiteral("1"));
    const int correct = state.CorrectChoice;
    ASSERT_GE(correct, 1);
    ASSERT_LE(correct, 3);
    EXPECT_FALSE(answer.ChoiceL[4].enabled);
    EXPECT_FALSE(answer.ChoiceL[5].enabled);
    EXPECT_EQ(answer.choiceMarkup[correct], QStringLiteral("正"));

    answer.Choice_Click(correct);
    dispatch();
    EXPECT_EQ(answer.choiceLBack[correct], 0x0000FFu);
    EXPECT_EQ(driver.test().TestResults[1], -1);
    EXPECT_TRUE(answer.answerInfo.empty());
    next();

    const int right = state.CorrectChoice;
    const int wrong = right == 1 ? 2 : 1;
    answer.Choice_Click(wrong);
    dispatch();
    EXPECT_EQ(answer.choiceLBack[wrong], 0xFF0000u);
    EXPECT_EQ(answer.choiceLBack[right], 0x0000FFu);
    EXPECT_EQ(helpLine, QStringLiteral("残念！不正解でした。"));
    EXPECT_EQ(driver.test().TestResults[2], 0);
}

// Seven alternatives give five choices: the first five in some order, with the right one, a,
// always among them.
TEST_F(Judging, MoreThanFiveChoicesKeepsTheFirstFive) {
    add(QStringLiteral("問"), QStringLiteral("?a|b|c|d|e|f|g"));
    settingsFor(2);
    driver.StartTest();
    QStringList shown;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(answer.ChoiceL[i].enabled);
        shown << answer.choiceMarkup[i];
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(answer.choiceMarkup[state.CorrectChoice], QStringLiteral("a"));
}

TEST_F(Judging, ChoiceOrderFollowsTheRandomSource) {
    add(QStringLiteral("問"), QStringLiteral("?A|B|C"));
    settingsFor(2);
    // File order draws nothing; the choices draw three times. 0.5 → 16000, 16000 mod 3 = 1 → k 2.
    host.randomValues = {0.5, 0.5, 0.0};
    driver.StartTest();
    // i=1 swaps 1,2 → B A C; i=2 swaps 2,2; i=3 swaps 3,1 → C A B.
    EXPECT_EQ(answer.choiceMarkup[1], QStringLiteral("C"));
    EXPECT_EQ(answer.choiceMarkup[2], QStringLiteral("A"));
    EXPECT_EQ(answer.choiceMarkup[3], QStringLiteral("B"));
    // The right answer, A, ends in slot 2.
    EXPECT_EQ(state.CorrectChoice, 2);
}

// Chk hides OK, shows the judge buttons with focus on the wrong one and prints every alternative.
// Judging with button 1 disables the other button, and after dispatch the verdict is counted like
// a typed one without printing again. The window then shows OK, MKC, Chk and OKC2 with focus on
// OKC2, which moves on. On the next question, judging with button 0 gives × with one ask and no
// correct.
TEST_F(Judging, SelfJudgedCountsLikeATypedAnswerWithoutPrintingTwice) {
    add(QStringLiteral("問"), QStringLiteral("a|b"));
    add(QStringLiteral("問"), QStringLiteral("a|b"));
    settingsFor(2);
    driver.StartTest();
    answer.CHKC_Click();
    EXPECT_FALSE(answer.OKC.visible);
    EXPECT_TRUE(answer.cmdJudge[0].visible);
    EXPECT_EQ(answer.focus, AnswerWindowModel::Focus::JudgeWrong);
    EXPECT_EQ(answerInfoText(), QStringLiteral("正解は a，b"));
    answer.cmdJudge_Click(1);
    EXPECT_FALSE(answer.cmdJudge[0].enabled);
    dispatch();
    EXPECT_EQ(answer.hanteiCaption, QStringLiteral("○"));
    EXPECT_EQ(answerInfoText(), QStringLiteral("正解は a，b"));
    EXPECT_EQ(state.Questions(1).Tei, 1);
    EXPECT_EQ(state.Panel.CorL, QStringLiteral("1"));
    EXPECT_FALSE(state.SelfJudged);
    EXPECT_FALSE(answer.cmdJudge[0].visible);
    EXPECT_TRUE(answer.cmdJudge[0].enabled);
    EXPECT_TRUE(answer.OKC.visible && answer.OKC.enabled && answer.MKC.visible &&
                answer.CHKC.visible && answer.OKC2.visible);
    EXPECT_EQ(answer.focus, AnswerWindowModel::Focus::OKC2);
    answer.OKC2_Click();
    dispatch();
    EXPECT_EQ(driver.test().TestPos, 2);
    EXPECT_FALSE(answer.OKC2.visible);

    answer.CHKC_Click();
    answer.cmdJudge_Click(0);
    dispatch();
    EXPECT_EQ(answer.hanteiCaption, QStringLiteral("×"));
    EXPECT_EQ(answerInfoText(), QStringLiteral("正解は a，b"));
    EXPECT_EQ(state.Questions(2).AskCount, 1);
    EXPECT_EQ(state.Questions(2).CorCount, 0);
}

// A question's Tei, AskCount and CorCount before one first-pass verdict, their values after it,
// and the QPerL percentage shown.
struct StatsCase {
    const char* name;
    int tei, ask, cor;
    bool correct;
    int teiAfter, askAfter, corAfter;
    QString qPer;
};

class StatisticsAfterAVerdict : public DriverFixture,
                                public ::testing::WithParamInterface<StatsCase> {};

TEST_P(StatisticsAfterAVerdict, FirstPass) {
    const StatsCase& c = GetParam();
    add(QStringLiteral("問"), QStringLiteral("x"), 3, 0, c.tei);
    state.Questions(1).AskCount = static_cast<int16_t>(c.ask);
    state.Questions(1).CorCount = static_cast<int16_t>(c.cor);
    settingsFor(2);
    driver.StartTest();
    typeAndJudge(c.correct ? QStringLiteral("x") : QStringLiteral("y"));
    const Question& q = state.Questions(1);
    EXPECT_EQ(q.Tei, c.teiAfter);
    EXPECT_EQ(q.AskCount, c.askAfter);
    EXPECT_EQ(q.CorCount, c.corAfter);
    EXPECT_EQ(state.Panel.TeiL, QString::number(c.teiAfter));
    EXPECT_EQ(state.Panel.QPerL, c.qPer);
}

// A right answer adds 1 to Tei and a wrong one takes 2 off, down to 0; Tei stays at 9 with the
// fixture's TeiLimit of 9. AskCount 999 wraps to 1 on the next ask, and CorCount restarts with it
// at 1 or 0. Worked: 1 correct of 32 asked is 3.125%, shown as 3.13%.
const StatsCase kStatsCases[] = {
    {"FreshCorrect", 0, 0, 0, true, 1, 1, 1, "100.00%"},
    {"FreshWrong", 0, 0, 0, false, 0, 1, 0, "0.00%"},
    {"NineStaysNine", 9, 5, 5, true, 9, 6, 6, "100.00%"},
    {"OneGoesToZero", 1, 2, 1, false, 0, 3, 1, "33.33%"},
    {"ThreeDownTwo", 3, 3, 2, false, 1, 4, 2, "50.00%"},
    {"Ask999CorrectWraps", 4, 999, 500, true, 5, 1, 1, "100.00%"},
    {"Ask999WrongWraps", 4, 999, 500, false, 2, 1, 0, "0.00%"},
    {"OneOf32", 0, 31, 0, true, 1, 32, 1, "3.13%"},
};

INSTANTIATE_TEST_SUITE_P(Verdicts, StatisticsAfterAVerdict, ::testing::ValuesIn(kStatsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// History holds recent results in base-3 digits, newest in the 81 place: × is 1 and ○ is 2. Each
// first-pass verdict shifts the older ones down a place. Worked: × gives 81; then ○ gives 2·81 +
// 1·27 = 189; then ○ gives 2·81 + 2·27 + 1·9 = 225.
TEST_F(Judging, HistoryShiftsInFirstPassesOnly) {
    add(QStringLiteral("問"), QStringLiteral("x"));
    settingsFor(2);
    driver.StartTest();
    const std::pair<bool, int> steps[] = {{false, 81}, {true, 189}, {true, 225}};
    for (const auto& [right, history] : steps) {
        typeAndJudge(right ? QStringLiteral("x") : QStringLiteral("y"));
        EXPECT_EQ(state.Questions(1).History, history);
        // Again through the end menu's "same settings": a new first pass.
        endMenuChoices = {2};
        next();
    }
    // History 225 on the card: ○ ○ × － －.
    EXPECT_EQ(state.Panel.lHist[1], QStringLiteral("○ "));
    // ○ is drawn in 0x000080, × in 0x800000 and － in black.
    EXPECT_EQ(state.Panel.lHistColor[1], 0x000080u);
    EXPECT_EQ(state.Panel.lHist[2], QStringLiteral("○ "));
    EXPECT_EQ(state.Panel.lHist[3], QStringLiteral("× "));
    EXPECT_EQ(state.Panel.lHistColor[3], 0x800000u);
    EXPECT_EQ(state.Panel.lHist[4], QStringLiteral("－ "));
    EXPECT_EQ(state.Panel.lHistColor[4], 0x000000u);
    EXPECT_EQ(state.Panel.lHist[5], QStringLiteral("－ "));

    // A fourth verdict, ×, shifts again to 1·81 + 2·27 + 2·9 + 1·3 = 156. The newest slot shows ×
    // without the trailing blank that the other slots keep.
    typeAndJudge(QStringLiteral("y"));
    EXPECT_EQ(state.Panel.lHist[1], QStringLiteral("×"));
    EXPECT_EQ(state.Panel.lHist[2], QStringLiteral("○ "));
    EXPECT_EQ(state.Questions(1).History, 1 * 81 + 2 * 27 + 2 * 9 + 1 * 3);
}

// Question 2 is answered wrong, and end menu choice 0 starts a retry pass (KaisuL 2) that holds
// only question 2. A right answer in that pass leaves Tei, AskCount, CorCount, History and their
// labels as they were; only TouL, TouPerL, CorL and ATouL change.
TEST_F(Judging, RetryPassChangesOnlyThePassAndGoalFigures) {
    add(QStringLiteral("問1"), QStringLiteral("x"));
    add(QStringLiteral("問2"), QStringLiteral("x"));
    settingsFor(2);
    driver.StartTest();
    typeAndJudge(QStringLiteral("x"));
    next();
    typeAndJudge(QStringLiteral("y"));
    const Question before = state.Questions(2);
    endMenuChoices = {0};
    next();
    ASSERT_EQ(state.Panel.KaisuL, QStringLiteral("2"));
    ASSERT_EQ(questionOnCard(), 2);
    const QString teiLabel = state.Panel.TeiL;
    const auto hist = state.Panel.lHist;
    typeAndJudge(QStringLiteral("x"));
    const Question& after = state.Questions(2);
    EXPECT_EQ(after.Tei, before.Tei);
    EXPECT_EQ(after.AskCount, before.AskCount);
    EXPECT_EQ(after.CorCount, before.CorCount);
    EXPECT_EQ(after.History, before.History);
    EXPECT_EQ(state.Panel.TeiL, teiLabel);
    EXPECT_EQ(state.Panel.lHist, hist);
    EXPECT_EQ(state.Panel.TouL, QStringLiteral("2"));
    EXPECT_EQ(state.Panel.TouPerL, QStringLiteral("100.00%"));
    EXPECT_EQ(state.Panel.CorL, QStringLiteral("1"));
    EXPECT_EQ(state.Panel.ATouL, QStringLiteral("2"));
}

// After a wrong verdict, Chk with a right judgement counts a second ask: AskCount 2, CorCount 1,
// History 2·81 + 1·27 for ○ then ×. The pass result becomes -1, and both correct labels read 1.
TEST_F(Judging, ChkAfterAVerdictCountsTwice) {
    add(QStringLiteral("問"), QStringLiteral("x"));
    settingsFor(2);
    driver.StartTest();
    typeAndJudge(QStringLiteral("y"));
    answer.CHKC_Click();
    answer.cmdJudge_Click(1);
    dispatch();
    const Question& q = state.Questions(1);
    EXPECT_EQ(q.AskCount, 2);
    EXPECT_EQ(q.CorCount, 1);
    EXPECT_EQ(q.History, 2 * 81 + 1 * 27);
    EXPECT_EQ(driver.test().TestResults[1], -1);
    EXPECT_EQ(state.Panel.CorL, QStringLiteral("1"));
    EXPECT_EQ(state.Panel.ACorL, QStringLiteral("1"));
}

// PercentText gives two decimals, rounding a half up, and gives -% for 0/0. Worked: 1/800 is
// 0.125%, shown as 0.13%; 1/1600 is 0.0625%, shown as 0.06%; 3/2 gives 150.00%.
TEST(PercentText, RoundsHalvesUpFromTheIntegers) {
    const struct {
        int n, d;
        const char* text;
    } cases[] = {{1, 32, "3.13%"},  {1, 2, "50.00%"},  {0, 5, "0.00%"},    {2, 3, "66.67%"},
                 {1, 8, "12.50%"},  {1, 800, "0.13%"}, {1, 1600, "0.06%"}, {5, 5, "100.00%"},
                 {3, 2, "150.00%"}, {0, 0, "-%"}};
    for (const auto& c : cases)
        EXPECT_EQ(PercentText(c.n, c.d), QString::fromUtf8(c.text)) << c.n << "/" << c.d;
}

// The review list shows what was answered at each position of the pass that has just ended.
TEST_F(Judging, KeepsTheAnswerGivenAtEachPositionOfThePass) {
    add(QStringLiteral("問1"), QStringLiteral("東京|とうきょう"));
    // The choice text carries markup, and TestAnswers keeps it stripped, as the check below shows.
    add(QStringLiteral("問2"), QString::fromUtf8("?\\l1ローマ\\l0|ミラノ|ナポリ"));
    add(QStringLiteral("問3"), QStringLiteral("x"));
    add(QStringLiteral("問4"), QStringLiteral("y"));
    settingsFor(2);
    driver.StartTest();
    // TestAnswers is indexed by pass position, starting at 1.
    const auto given = [this](int pos) {
        return driver.test().TestAnswers[static_cast<size_t>(pos)];
    };
    typeAndJudge(QStringLiteral("とうきょう"));
    next();
    answer.Choice_Click(state.CorrectChoice);
    dispatch();
    EXPECT_EQ(given(2), QString::fromUtf8("ローマ")) << "the choice's text without its markup";
    next();
    answer.CHKC_Click();
    answer.cmdJudge_Click(0);
    dispatch();
    EXPECT_EQ(given(3), QString::fromUtf8("×")) << "judged wrong by the learner";
    EXPECT_EQ(given(4), QString()) << "not reached yet";
    answer.OKC2_Click();
    dispatch();
    // Typed text is kept exactly as typed, backslashes and ampersand included.
    typeAndJudge(QStringLiteral("AT&T \\c12"));

    std::vector<QString> atEnd;
    // Copied while the menu is open, before the retry pass clears the answers.
    onEndMenu = [&](EndMenuModel&) {
        atEnd.assign(driver.test().TestAnswers.begin() + 1, driver.test().TestAnswers.begin() + 5);
    };
    // Question 3 was judged wrong, so the retry pass starts with it.
    endMenuChoices = {0};
    next();
    EXPECT_EQ(atEnd,
              (std::vector<QString>{QStringLiteral("とうきょう"), QString::fromUtf8("ローマ"),
                                    QString::fromUtf8("×"), QStringLiteral("AT&T \\c12")}));

    // A retry pass starts with no answers; its first position is question 3 now.
    ASSERT_EQ(state.Panel.KaisuL, QStringLiteral("2"));
    EXPECT_EQ(given(1), QString());
    answer.CHKC_Click();
    answer.cmdJudge_Click(1);
    dispatch();
    EXPECT_EQ(given(1), QString::fromUtf8("○"));
    EXPECT_EQ(given(2), QString());
}

}  // namespace
