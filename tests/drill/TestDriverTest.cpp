/*
 * Runs whole tests through TestDriver on the shared fixture's fake host and card, with scripted
 * settings and end-menu answers. Each test checks which questions a pass asks, in what order, and
 * what the panel, help line, sounds and end menus show. A start consults the settings script
 * first. A pass is answered question by question, and next() after the last answer opens the end
 * menu, whose choices are 0 to retry the wrong ones, 1 for the review list, 2 to repeat, 3 for new
 * settings and 5 to stop. Draws come from host.randomValues, so shuffles are reproduced exactly.
 */
#include <algorithm>

#include "drill/DriverFixture.h"

namespace {

class TestDriverPasses : public DriverFixture {
  protected:
    // The question numbers the current pass asks, in order.
    std::vector<int> passOrder() const {
        std::vector<int> order;
        for (int pos = 1; pos <= state.TestLength; ++pos)
            order.push_back(driver.test().TestOrder[static_cast<size_t>(pos)]);
        return order;
    }
    // Answers the pass: `right(n)` says whether question n is answered correctly.
    template <class F>
    void answerPass(F right) {
        // Answers before checking the position, so it expects at least one question. It stops
        // after the last answer without moving on, leaving the caller's next() to open the end
        // menu.
        for (;;) {
            if (right(questionOnCard()))
                answerRight();
            else
                answerWrong();
            if (driver.test().TestPos >= state.TestLength) return;
            next();
        }
    }
};

TEST_F(TestDriverPasses, StartShowsTheWindowsAndTheFirstQuestion) {
    // ProText[1] is a prefix and suffix placed around the question text on the card.
    state.QuestionSet.ProText[1] = {QStringLiteral("前:"), QStringLiteral(":後")};
    add(QStringLiteral("一"), QStringLiteral("x"), 3);
    settingsFor(2);
    driver.StartTest();
    EXPECT_EQ(settingsShown, 1);
    EXPECT_TRUE(state.TestRunning);
    EXPECT_TRUE(windowsShown);
    EXPECT_EQ(card.text(), QStringLiteral("前:一:後"));
    // The third argument of add is the importance, and 3 shows three stars; the question's own
    // rate reads -% because it has never been answered.
    EXPECT_EQ(state.Panel.ImpL, QStringLiteral("★★★"));
    EXPECT_EQ(state.Panel.QPerL, QStringLiteral("-%"));
    EXPECT_EQ(state.Panel.KaisuL, QStringLiteral("1"));
    EXPECT_EQ(state.Panel.ATouL, QStringLiteral("1"));
    EXPECT_EQ(state.Panel.TouPerL, QStringLiteral("0.00%"));
    EXPECT_EQ(state.Panel.QModeL, QStringLiteral("全順"));
    EXPECT_EQ(state.Panel.KindL, QString());
    EXPECT_EQ(helpLine, QStringLiteral("問題に答えてください。中止はF5キーです。"));
    EXPECT_TRUE(state.AwaitingAnswer);
    EXPECT_EQ(host.sounds, std::vector<QString>{QStringLiteral("/prog/syutudai.wav")});
}

TEST_F(TestDriverPasses, CancelledSettingsChangeNothing) {
    add(QStringLiteral("一"), QStringLiteral("x"));
    // The settings script declines, so StartTest shows no window and leaves TestRunning false.
    settingsAnswers = {false};
    driver.StartTest();
    EXPECT_FALSE(state.TestRunning);
    EXPECT_FALSE(windowsShown);
    EXPECT_EQ(state.LoadStatus, 0);
}

TEST_F(TestDriverPasses, SelectsByImportanceCategoryAndRetentionLevel) {
    state.QuestionSet.KindCount = 2;
    state.QuestionSet.KindName[1] = QStringLiteral("地理");
    state.QuestionSet.KindName[2] = QStringLiteral("歴史");
    add("1", "x", 1, 1, 0);  // importance not selected
    add("2", "x", 2, 1, 3);  // taken
    add("3", "x", 2, 2, 0);  // category not selected
    add("4", "x", 5, 1, 5);  // above the retention limit
    add("5", "x", 5, 1, 4);  // taken
    // ImpSel's index 0 is unused: importance 2 to 5 and category 1 only, with retention up to 4.
    state.QuestionSet.ImpSel = {false, false, true, true, true, true};
    state.QuestionSet.KindSel.fill(false);
    state.QuestionSet.KindSel[1] = true;
    state.QuestionSet.TeiLimit = 4;
    settingsFor(2);
    driver.StartTest();
    EXPECT_EQ(passOrder(), (std::vector<int>{2, 5}));
    EXPECT_EQ(state.QuestionSet.HitCount, 2);
    EXPECT_EQ(state.Panel.KindL, QStringLiteral("地理"));
    EXPECT_EQ(state.Panel.AllQL, QStringLiteral("2"));
}

TEST_F(TestDriverPasses, OrderModes) {
    for (int i = 1; i <= 5; ++i) add(QString::number(i), "x");
    // Mode 0 with a count: a random choice among all matching questions.
    settingsFor(0, 2);
    // Draws that give k = 1, 2, 3, 4, 1: only the last exchange moves anything.
    host.randomValues = {0.0, 1.0 / 32000, 2.0 / 32000, 3.0 / 32000, 0.0};
    driver.StartTest();
    // j=1 k=1; j=2 k=2; j=3 k=3; j=4 k=4; j=5 k=1 → 5 2 3 4 1
    EXPECT_EQ(passOrder(), (std::vector<int>{5, 2}));
    EXPECT_EQ(state.GoalCount, 2);
    driver.StopTest();

    // A count above the match number asks all of them.
    settingsFor(0, 9);
    driver.StartTest();
    EXPECT_EQ(state.TestLength, 5);
    driver.StopTest();

    settingsFor(1);
    // By the draw-to-k pattern above these give k = 5, 2, 3, 4, 5, so only the first exchange
    // moves anything, swapping questions 1 and 5.
    host.randomValues = {4.0 / 32000, 1.0 / 32000, 2.0 / 32000, 3.0 / 32000, 4.0 / 32000};
    driver.StartTest();
    EXPECT_EQ(passOrder(), (std::vector<int>{5, 2, 3, 4, 1}));
    EXPECT_EQ(state.Panel.QModeL, QStringLiteral("全ラ"));
    driver.StopTest();

    settingsFor(2);
    host.randomValues = {0.3, 0.7};
    driver.StartTest();
    EXPECT_EQ(passOrder(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(host.randomValues.size(), 2u);  // file order draws nothing
}

TEST_F(TestDriverPasses, ShuffleRoundsHalvesToEven) {
    for (int i = 1; i <= 3; ++i) add(QString::number(i), "x");
    settingsFor(1);
    // Exact halves: 1/512 gives 62.5 → 62 → k 3; 5/512 gives 312.5 → 312 → k 1. Rounding
    // halves up would give k 1 and k 2 and the order 3 2 1.
    host.randomValues = {1.0 / 512, 5.0 / 512, 0.0};
    driver.StartTest();
    // j=1 k=3: 3 2 1; j=2 k=1: 2 3 1; j=3 k=1: 1 3 2
    EXPECT_EQ(passOrder(), (std::vector<int>{1, 3, 2}));
}

TEST_F(TestDriverPasses, RetryPassesAskOnlyWhatWasWrong) {
    for (int i = 1; i <= 5; ++i) add(QString::number(i), "x");
    settingsFor(2);
    // Choice 0 on the end menu retries the questions answered wrong.
    endMenuChoices = {0, 0};
    onEndMenu = [this](EndMenuModel&) {
        EXPECT_EQ(helpLine, QStringLiteral("全問終わりました。"));
    };
    driver.StartTest();
    // Questions 2, 4 and 5 are wrong, so two of five are right: 40.00%.
    answerPass([](int n) { return n == 1 || n == 3; });
    next();                                               // the end menu: retry
    EXPECT_EQ(passOrder(), (std::vector<int>{2, 4, 5}));  // the order they stood in
    // The panel shows the second pass, its three questions, five overall and two right so far.
    EXPECT_EQ(state.Panel.KaisuL, QStringLiteral("2"));
    EXPECT_EQ(state.Panel.AllQL, QStringLiteral("3"));
    EXPECT_EQ(state.Panel.ATouL, QStringLiteral("5"));
    EXPECT_EQ(state.Panel.TouL, QStringLiteral("2"));
    EXPECT_EQ(state.Panel.TouPerL, QStringLiteral("40.00%"));
    // Only 4 is right this time, which leaves 2 and 5.
    answerPass([](int n) { return n == 4; });
    next();  // retry again
    EXPECT_EQ(passOrder(), (std::vector<int>{2, 5}));
    EXPECT_EQ(state.Panel.KaisuL, QStringLiteral("3"));
    endMenuChoices = {0, 5};  // the last retry clears all; then no retry is offered
    answerPass([](int) { return true; });
    next();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_TRUE(menus[0].retryEnabled);
    EXPECT_EQ(menus[0].comment.left(7), QStringLiteral("ちょっと間違い"));
    EXPECT_TRUE(menus[1].retryEnabled);
    EXPECT_FALSE(menus[2].retryEnabled);
    EXPECT_EQ(menus[2].defaultButton, 5);
    // Every question has been right once by now, so the right count reaches 5.
    EXPECT_EQ(state.Panel.TouL, QStringLiteral("5"));
    EXPECT_FALSE(state.TestRunning);  // the disabled retry did nothing; 5 stopped
}

TEST_F(TestDriverPasses, TheAnswerWindowAsksForActivationWhenAPassStarts) {
    add("1", "x");
    add("2", "x");
    int activations = 0;
    driver.windows.activateAnswer = [&] { ++activations; };
    settingsFor(2);
    driver.StartTest();
    EXPECT_EQ(activations, 1);
    answerRight();
    next();
    answerWrong();
    // Choice 1 shows the review list and brings the menu back; the retry pass that follows asks
    // for activation once more.
    endMenuChoices = {1, 0};
    next();  // the review list, then a retry pass
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(state.Panel.KaisuL, QStringLiteral("2"));
}

TEST_F(TestDriverPasses, RecountsTheMatchTableAfterAFirstPassOnly) {
    add("1", "x");
    settingsFor(2);
    driver.StartTest();
    answerRight();
    // The right answer raised question 1 to level 1 at importance 3, category 0. The recount after
    // the first pass counts it there and no longer at level 0.
    endMenuChoices = {1, 5};
    next();
    EXPECT_EQ(reviewShown, 1);
    EXPECT_EQ(menus.size(), 2u);
    EXPECT_EQ(state.QuestionSet.MatchTable[3][0][1], 1);
    EXPECT_EQ(state.QuestionSet.MatchTable[3][0][0], 0);
}

TEST_F(TestDriverPasses, RepeatStartsAFreshFirstPass) {
    for (int i = 1; i <= 3; ++i) add(QString::number(i), "x");
    settingsFor(0, 2);
    driver.StartTest();
    answerPass([](int) { return false; });
    // Choice 2 repeats: a fresh first pass with the same count of 2, so the pass counter, right
    // count and rate start over.
    endMenuChoices = {2};
    next();
    EXPECT_EQ(state.Panel.KaisuL, QStringLiteral("1"));
    EXPECT_EQ(state.Panel.TouL, QStringLiteral("0"));
    EXPECT_EQ(state.Panel.TouPerL, QStringLiteral("0.00%"));
    EXPECT_EQ(state.TestLength, 2);
    EXPECT_EQ(driver.test().TestPos, 1);
    EXPECT_EQ(state.Questions(questionOnCard()).AskCount, 1);
}

TEST_F(TestDriverPasses, NewSettingsFromTheEndMenuAndCancelBringsTheMenuBack) {
    add("1", "x");
    settingsFor(2);
    driver.StartTest();
    answerRight();
    // The first settings showing is cancelled and the end menu returns; the second menu reopens
    // settings, which accept and start a fresh first pass.
    settingsAnswers = {false, true};
    endMenuChoices = {3, 3};
    next();
    EXPECT_EQ(menus.size(), 2u);
    EXPECT_EQ(settingsShown, 3);
    EXPECT_TRUE(state.TestRunning);
    EXPECT_EQ(state.Panel.KaisuL, QStringLiteral("1"));
    EXPECT_EQ(driver.test().TestPos, 1);
}

TEST_F(TestDriverPasses, StopHidesTheWindowsAndMarksTheScores) {
    add("1", "x");
    settingsFor(2);
    driver.StartTest();
    answer.answerText = QStringLiteral("x");
    // An answer is judged and handed over before the stop.
    answer.OKC_Click();
    dispatch();
    driver.StopTest();
    EXPECT_FALSE(state.TestRunning);
    EXPECT_FALSE(windowsShown);
    EXPECT_TRUE(state.ScoresDirty);
    EXPECT_EQ(keyboardDestroyed, 1);
    EXPECT_EQ(helpLine, QStringLiteral("F3キーでテストが始まります。"));
    // The answer window holds no stale verdict; a late redraw draws nothing.
    EXPECT_TRUE(answer.hanteiCaption.isEmpty());
    EXPECT_FALSE(state.AwaitingAnswer);
    const int clears = card.clears;
    driver.Test_Reprint();
    EXPECT_EQ(card.clears, clears);
    // A late hand-over after the stop does nothing.
    state.PendingAction = 1;
    dispatch();
    EXPECT_EQ(state.PendingAction, 0);
}

TEST_F(TestDriverPasses, NothingMatchingFromTheMenuStopsTheTest) {
    add("1", "x", 3, 0, 5);
    // Level 5 is above the limit of 2, so the start finds nothing: a message, LoadStatus -100, no
    // windows and no drawing on the card.
    state.QuestionSet.TeiLimit = 2;
    settingsFor(2);
    driver.StartTest();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("該当する問題はありません。"));
    EXPECT_EQ(host.messages[0].title, QStringLiteral("Mnemora Win"));
    EXPECT_EQ(state.LoadStatus, -100);
    EXPECT_FALSE(state.TestRunning);
    EXPECT_FALSE(windowsShown);
    EXPECT_EQ(card.clears, 0);
}

TEST_F(TestDriverPasses, NothingMatchingOnRepeatKeepsTheFinishedPass) {
    add("1", "x", 3, 0, 0);
    state.QuestionSet.TeiLimit = 0;
    settingsFor(2);
    driver.StartTest();
    answerRight();  // Tei 1: above the limit now
    // Choice 2 repeats, finds nothing and shows the message. The menu then returns still
    // describing the finished pass; 1 shows the review, and 5 stops.
    endMenuChoices = {2, 1, 5};
    next();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("該当する問題はありません。"));
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[1].kaisu, QStringLiteral("1"));
    EXPECT_EQ(menus[1].all, QStringLiteral("1"));
    EXPECT_EQ(reviewShown, 1);
    // The finished pass's order and results stay in place after the failed repeat.
    EXPECT_EQ(driver.test().PassNo, 1);
    EXPECT_EQ(driver.test().TestResults[1], -1);
    EXPECT_EQ(driver.test().TestOrder[1], 1);
    EXPECT_EQ(state.GoalCount, 1);
    EXPECT_EQ(state.TestLength, 1);
}

TEST_F(TestDriverPasses, StopDuringAFirstPassThenStartAgain) {
    for (int i = 1; i <= 4; ++i) add(QString::number(i), "x", 3, 0, 2);
    state.QuestionSet.TeiLimit = 1;
    // Wrong answers lower Tei to 0 but the MatchTable is not recounted at a stop: the dialog's
    // count stays stale while the walk finds more.
    state.QuestionSet.TeiLimit = 9;
    settingsFor(2);
    driver.StartTest();
    answerWrong();
    next();
    answerWrong();
    driver.StopTest();
    // The limit of 1 admits questions 1 and 2, lowered by the wrong answers, although MatchCount
    // says none match.
    state.QuestionSet.TeiLimit = 1;
    state.MatchCount = 0;  // what a stale table would count
    state.QuestionSet.QCount = 4;
    driver.StartTest();
    EXPECT_EQ(passOrder(), (std::vector<int>{1, 2}));
    // The arrays hold at least one slot beyond the four questions, for 1-based positions, and have
    // the same length as each other.
    EXPECT_GE(driver.test().TestOrder.size(), 5u);
    EXPECT_EQ(driver.test().TestResults.size(), driver.test().TestOrder.size());
    answerRight();
    next();
    answerRight();
    EXPECT_EQ(state.Panel.TouL, QStringLiteral("2"));
}

TEST_F(TestDriverPasses, MovingOnFromTheLastQuestionRunsTheEndMenu) {
    add("1", "x");
    add("2", "x");
    settingsFor(2);
    driver.StartTest();
    answerRight();
    EXPECT_TRUE(menus.empty());
    // Moving on from a question that is not the last shows the next one; only next() after the
    // last answer opens the menu.
    next();
    EXPECT_EQ(driver.test().TestPos, 2);
    EXPECT_TRUE(menus.empty());
    answerRight();
    next();
    EXPECT_EQ(menus.size(), 1u);
}

TEST_F(TestDriverPasses, BarsFollowTheRatesAndStayOnTheirGround) {
    add("1", "x");
    add("2", "x");
    add("3", "x");
    settingsFor(2);
    driver.StartTest();
    // Each bar starts at a ground width of 15 and adds up to 2340 at a full rate.
    EXPECT_EQ(state.Panel.CorSWidth, 15);
    EXPECT_EQ(state.Panel.TouSWidth, 15);
    answerRight();
    EXPECT_EQ(state.Panel.CorSWidth, 15 + 2340);
    // One right of one asked fills the answer bar; one right out of three questions gives a third,
    // 780.
    EXPECT_EQ(state.Panel.TouSWidth, 15 + 780);
    next();
    answerWrong();
    // One right of two asked is half, 1170.
    EXPECT_EQ(state.Panel.CorSWidth, 15 + 1170);
    EXPECT_EQ(state.Panel.TouSWidth, 15 + 780);
    // The two judge clicks bring the tally to 3 right of 2 asked, and the bar stops at 15 + 2340
    // rather than 15 + 3510.
    answer.CHKC_Click();
    answer.cmdJudge_Click(1);
    dispatch();
    answer.CHKC_Click();
    answer.cmdJudge_Click(1);
    dispatch();  // 3 correct of 2 asked
    EXPECT_EQ(state.Panel.CorSWidth, 2355);
}

}  // namespace
