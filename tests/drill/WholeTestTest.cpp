/*
 * Drives a whole drill over a six-question file through the test driver: a first pass mixing
 * typed, choice and self-judged answers, a retry over the wrong ones, a repeat with the same
 * settings that is stopped, and then a reload. SetUp writes the file in Cp932 to a temporary
 * directory and loads it for one student. statistics gathers each question's four counters so a
 * whole pass is compared at once. After WriteScores, a fresh ProgramState opens the same file and
 * must see the same counters and the settings dialog's counts.
 */
#include <QFileInfo>
#include <QTemporaryDir>

#include "drill/DriverFixture.h"
#include "questionbank/Cp932.h"
#include "records/ScoreFile.h"
#include "shell/ReadQuestionFile.h"
#include "support/TestFiles.h"

namespace {

// The first number of each "n,m" line is the importance and the second the category, which indexes
// the *KID list, so 1 is 地理. Answers starting with "?" are asked in the choice layout (AnswerMode
// "1"), and "|" separates the alternatives.
const char* const kDrill =
    "MNR\r\n0.45\r\n通しテスト\r\n1\r\n6\r\n"
    "*PRO\r\nQ\r\n【問】\r\n\r\nA\r\n\r\n<\r\n"
    "*KID\r\n地理\r\n歴史\r\n<\r\n"
    "*QAA\r\n"
    "3,1\r\n日本の首都は？\r\n東京|とうきょう\r\n;\r\n"
    "3,2\r\n鎌倉幕府を開いたのは？\r\n?源頼朝|足利尊氏|徳川家康\r\n;\r\n"
    "2,1\r\n富士山の高さは？\r\n3776m\r\n;\r\n"
    "4,2\r\n明治維新は何年？\r\n1868年\r\n;\r\n"
    "3,1\r\n最も長い川は？\r\n?信濃川|利根川|石狩川|天塩川|北上川|阿武隈川\r\n;\r\n"
    "1,2\r\n大化の改新は何年？\r\n645年\r\n;\r\n"
    "<\r\n";

// One question's Tei, AskCount, CorCount and History, in that order; the defaulted == lets two
// whole vectors be compared in one expectation.
struct Stats {
    int tei, ask, cor, history;
    friend bool operator==(const Stats&, const Stats&) = default;
};

// Questions is indexed from 1 through QCount, not from 0.
std::vector<Stats> statistics(const ProgramState& state) {
    std::vector<Stats> all;
    for (int n = 1; n <= state.QuestionSet.QCount; ++n) {
        const Question& q = state.Questions(n);
        all.push_back({q.Tei, q.AskCount, q.CorCount, q.History});
    }
    return all;
}

class WholeTest : public DriverFixture {
  protected:
    // The student is set before loading, as for the fresh state at the end, so both loads read the
    // scores of the same student.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("drill.mnr"));
        writeFile(path, Cp932::encode(QString::fromUtf8(kDrill)));
        state.CurrentStudent = QStringLiteral("太郎");
        open(state);
        ASSERT_EQ(state.LoadStatus, 1);
    }
    // Also used on the fresh state, which reloads the file after the scores were written.
    void open(ProgramState& s) {
        s.QuestionSet.FileName = QStringLiteral("drill.mnr");
        s.QuestionSet.FilePath = path;
        ReadQuestionFile(s, host);
    }
    // The settings dialog's Start with everything selected, in file order.
    void chooseAll() {
        state.QuestionSet.ImpSel.fill(true);
        state.QuestionSet.KindSel.fill(true);
        state.QuestionSet.TeiLimit = 9;
        settingsFor(2);
    }
    // CHKC shows the answer without typing, and cmdJudge index 1 is ○正解 and index 0 is ×不正解;
    // dispatch then runs the driver step the click handed over.
    void selfJudge(bool right) {
        answer.CHKC_Click();
        answer.cmdJudge_Click(right ? 1 : 0);
        dispatch();
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(WholeTest, FirstPassRetryRepeatStopAndTheScoresComeBack) {
    chooseAll();
    driver.StartTest();
    ASSERT_EQ(state.TestLength, 6);
    EXPECT_EQ(card.text(), QStringLiteral("【問】日本の首都は？"));
    EXPECT_EQ(state.Panel.KindL, QStringLiteral("地理"));

    typeAndJudge(QStringLiteral("とうきょう"));  // typed, right
    EXPECT_EQ(answerInfoText(), QStringLiteral("正解は他に 東京"));
    next();
    ASSERT_EQ(answer.AnswerMode, QStringLiteral("1"));
    answerWrong();  // five choices, wrong
    next();
    ASSERT_EQ(answer.AnswerMode, QStringLiteral("0"));
    // The third and fourth questions are judged by the learner; OKC2 moves from one to the other.
    selfJudge(true);
    answer.OKC2_Click();
    dispatch();
    selfJudge(false);
    next();
    answerRight();  // five of six choices, right
    next();
    typeAndJudge(QStringLiteral("６４５年"));  // full-width digits: wrong
    EXPECT_EQ(state.Panel.CorL, QStringLiteral("3"));
    // Three right out of six gives 50.00%.
    EXPECT_EQ(state.Panel.CorPerL, QStringLiteral("50.00%"));

    // A right first-pass answer leaves {6, 1, 1, 162} and a wrong one {3, 1, 0, 81}.
    const std::vector<Stats> afterFirst = {{6, 1, 1, 162}, {3, 1, 0, 81},  {6, 1, 1, 162},
                                           {3, 1, 0, 81},  {6, 1, 1, 162}, {3, 1, 0, 81}};
    EXPECT_EQ(statistics(state), afterFirst);

    endMenuChoices = {0};
    next();  // the end menu: a retry pass over 2, 4 and 6
    ASSERT_EQ(state.TestLength, 3);
    EXPECT_EQ(questionOnCard(), 2);
    answerRight();
    next();
    typeAndJudge(QStringLiteral("1867年"));
    next();
    typeAndJudge(QStringLiteral("645年"));
    // The retry answers the second and sixth questions right and the fourth wrong, yet no counter
    // moves; the total right goes from 3 to 5 of 6, which is 83.33%.
    EXPECT_EQ(statistics(state), afterFirst);
    EXPECT_EQ(state.Panel.TouL, QStringLiteral("5"));
    EXPECT_EQ(state.Panel.TouPerL, QStringLiteral("83.33%"));

    endMenuChoices = {2};
    next();  // the same settings again: a fresh first pass
    EXPECT_EQ(state.Panel.KaisuL, QStringLiteral("1"));
    EXPECT_EQ(state.TestLength, 6);
    typeAndJudge(QStringLiteral("東京"));
    driver.StopTest();
    EXPECT_TRUE(state.ScoresDirty);

    std::vector<Stats> expected = afterFirst;
    // A second right answer to the first question raises Tei from 6 to 7, AskCount and CorCount to
    // 2, and History from 162 to 216.
    expected[0] = {7, 2, 2, 216};
    EXPECT_EQ(statistics(state), expected);
    // Only the first pass and the retry reached the end menu; the repeat was stopped.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].comment.left(7), QStringLiteral("ちょっと間違い"));

    ASSERT_TRUE(WriteScores(state, host));
    EXPECT_FALSE(state.ScoresDirty);
    EXPECT_TRUE(QFileInfo::exists(ScoreFileName(path)));

    ProgramState fresh;
    fresh.CurrentStudent = QStringLiteral("太郎");
    open(fresh);
    ASSERT_EQ(fresh.LoadStatus, 1);
    EXPECT_EQ(statistics(fresh), expected);
    // The retention levels moved in the settings dialog's counts: importance 3, category 1.
    EXPECT_EQ(fresh.QuestionSet.MatchTable[3][1][7], 1);
    EXPECT_EQ(fresh.QuestionSet.MatchTable[3][1][6], 1);
    EXPECT_EQ(fresh.QuestionSet.MatchTable[3][1][5], 0);
}

}  // namespace
