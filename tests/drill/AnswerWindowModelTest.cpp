/*
 * Tests the answer window's model on its own. A real ProgramState and a scripted host play the
 * driver's part: each button or key the tests press either sets state.PendingAction and calls
 * onAction, or does nothing. The fixture records every hand-over in actions, and consume() plays
 * the driver, clearing PendingAction and, after action 1, leaving a verdict caption with OK
 * enabled. The tests cover OK's judge-then-next cycle, the key guard timed on host.monotonicClock,
 * the choice layout and its geometry, the Chk self-judging path and the window's place kept in
 * settings.
 */
#include <gtest/gtest.h>

#include "program/KeyGuard.h"
#include "program/ProgramState.h"
#include "support/FakeUiHost.h"
#include "support/RecordingSettingsStore.h"
#include "views/AnswerWindowModel.h"

namespace {

class AnswerWindowModelTest : public ::testing::Test {
  protected:
    // model takes state and host by reference, so both must be declared above it, as they are
    // below; member initialisation follows declaration order.
    AnswerWindowModelTest() : model(state, host) {
        // Records the action code at the moment of each hand-over: 1 for a judging press and 2 for
        // moving on, as the tests below read them.
        model.onAction = [this] { actions.push_back(state.PendingAction); };
        // Each test starts with non-empty text, so OK judges without meeting the empty-answer
        // rule.
        model.answerText = QStringLiteral("typed");
    }
    // What the driver does with a hand-over: consume it; 1 leaves a verdict.
    void consume(const QString& verdict = QStringLiteral("○")) {
        if (state.PendingAction == 1) {
            model.hanteiCaption = verdict;
            // The verdict re-enables OK so the next press can move on; without it the second
            // OKC_Click in OkJudgesThenMovesOnThenWaits would be ignored.
            model.OKC.enabled = true;
        }
        // Clearing PendingAction is what lets the model hand over again;
        // NoNewActionWhileOneIsPending shows that presses are dropped while it is non-zero.
        state.PendingAction = 0;
    }

    ProgramState state;
    FakeUiHost host;
    AnswerWindowModel model;
    std::vector<int> actions;
};

// OK hands over 1 and disables itself. After consume leaves a verdict, OK hands over 2, clears the
// caption and disables itself again. With no verdict left, a third press adds nothing, so actions
// stays at two entries.
TEST_F(AnswerWindowModelTest, OkJudgesThenMovesOnThenWaits) {
    model.OKC_Click();
    EXPECT_EQ(actions, std::vector<int>{1});
    EXPECT_FALSE(model.OKC.enabled);
    consume();
    model.OKC_Click();
    EXPECT_EQ(actions, (std::vector<int>{1, 2}));
    EXPECT_TRUE(model.hanteiCaption.isEmpty());
    EXPECT_FALSE(model.OKC.enabled);
    consume();
    model.OKC_Click();
    EXPECT_EQ(actions.size(), 2u);
}

// While action 1 is pending, OK, Enter and Chk all leave actions unchanged, and Chk does not hide
// OK; Enter still returns true, so the key is taken even though nothing is handed over.
TEST_F(AnswerWindowModelTest, NoNewActionWhileOneIsPending) {
    model.OKC_Click();
    model.OKC.enabled = true;  // even with OK enabled again, the first action still waits
    model.OKC_Click();
    EXPECT_TRUE(model.enterPressed());
    model.CHKC_Click();
    EXPECT_EQ(actions, std::vector<int>{1});
    EXPECT_TRUE(model.OKC.visible);
}

// enterPressed reports whether Return was taken as an OK press: true with action 1 while OK is
// enabled, false once OK is disabled.
TEST_F(AnswerWindowModelTest, EnterPressesOkOnlyWhenOkCanBePressed) {
    EXPECT_TRUE(model.enterPressed());
    EXPECT_EQ(actions, std::vector<int>{1});
    consume();
    model.OKC.enabled = false;
    EXPECT_FALSE(model.enterPressed());
}

// With AwaitingAnswer set and empty text, OK does nothing: OK stays enabled and AwaitingAnswer
// stays set. A single blank counts as text, moving on needs no text, and acceptsEmptyAnswer lets
// empty text be judged, giving 1, 2, 1.
TEST_F(AnswerWindowModelTest, AnEmptyAnswerIsNotAnAnswerUnlessTheQuestionAcceptsOne) {
    state.AwaitingAnswer = true;
    model.answerText.clear();
    EXPECT_TRUE(model.enterPressed());  // Return is still OK's key: no line break in the box
    model.OKC_Click();
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(model.OKC.enabled);
    EXPECT_TRUE(state.AwaitingAnswer);
    model.answerText = QStringLiteral(" ");  // a blank is typed text, judged as it stands
    model.OKC_Click();
    EXPECT_EQ(actions, std::vector<int>{1});
    consume();
    model.OKC_Click();  // moving on after a verdict needs no text
    EXPECT_EQ(actions, (std::vector<int>{1, 2}));
    consume();
    // OK is enabled by hand because consume after action 2 leaves no verdict, and OK stays
    // disabled after moving on.
    model.OKC.enabled = true;
    model.answerText.clear();
    model.acceptsEmptyAnswer = true;
    model.OKC_Click();
    EXPECT_EQ(actions, (std::vector<int>{1, 2, 1}));
}

// Each case restarts the guard with resetJudged, moves the clock by its offset and checks
// acceptsKey. It then jumps 10000 ms so the next case starts far from the last change. Fresh keys
// are taken from exactly kKeyGuardMs on. Auto-repeated keys are refused unless they type text, and
// even text-typing repeats wait out the guard.
TEST_F(AnswerWindowModelTest, KeysWaitOutTheGuardAfterEachChangeAndHeldKeysNeverAct) {
    struct Case {
        const char* what;
        bool autoRepeat;
        bool typesText;
        qint64 msAfterChange;
        bool accepted;
    };
    const Case cases[] = {
        {"a fresh key after the guard", false, false, kKeyGuardMs, true},
        {"a fresh key just inside the guard", false, false, kKeyGuardMs - 1, false},
        {"a bounced key at once", false, false, 0, false},
        {"a held Return long after", true, false, 5000, false},
        {"a held letter in the answer box", true, true, 5000, true},
        {"a held letter inside the guard", true, true, 10, false},
    };
    for (const Case& c : cases) {
        model.resetJudged();  // a question presented
        host.monotonicClock += c.msAfterChange;
        EXPECT_EQ(model.acceptsKey(c.autoRepeat, c.typesText), c.accepted) << c.what;
        host.monotonicClock += 10000;
    }
    // The clock is now far past the last reset, so a fresh key is taken; restartKeyGuard then
    // opens a new guard window.
    EXPECT_TRUE(model.acceptsKey(false, false));
    model.restartKeyGuard();  // a verdict shown
    EXPECT_FALSE(model.acceptsKey(false, false));
    host.monotonicClock += kKeyGuardMs;
    // CHKC_Click restarts the guard even after it has run out, so the key that pressed Chk is
    // refused.
    model.CHKC_Click();  // the judge buttons replace OK: the key that pressed Chk must not judge
    EXPECT_FALSE(model.acceptsKey(false, false));
}

// nextKeyPressed moves on (action 2) only in choice layout "1" and only once a verdict is shown.
// Before a choice it returns false, and in typed layout "0" it returns false even with a caption
// set.
TEST_F(AnswerWindowModelTest, ReturnOrSpaceAfterAChoiceVerdictMovesOn) {
    model.switchLayout(QStringLiteral("1"));
    for (int i = 1; i <= 3; ++i) model.setChoice(i, QString::number(i), true);
    EXPECT_FALSE(model.nextKeyPressed());  // waiting for a choice: nothing
    EXPECT_TRUE(actions.empty());
    // Typing '2' picks choice 2 and hands over action 1; consume then leaves a verdict for
    // nextKeyPressed to move past.
    model.keyTyped(u'2');
    consume();
    EXPECT_TRUE(model.nextKeyPressed());
    EXPECT_EQ(actions, (std::vector<int>{1, 2}));
    EXPECT_TRUE(model.hanteiCaption.isEmpty());
    consume();
    model.switchLayout(QStringLiteral("0"));
    model.hanteiCaption = QStringLiteral("○");
    EXPECT_FALSE(model.nextKeyPressed());  // the typed layout moves on through OK
}

// Choices 4 and 5 are disabled so only three are live. Clicking a disabled choice clears
// AwaitingAnswer but hands nothing over. Key '7' is taken yet does nothing, key '3' judges choice
// 3 and writes "3" into answerText, and after the verdict even disabled choice 4 moves on. In the
// typed layout digit keys are not taken.
TEST_F(AnswerWindowModelTest, ChoicesByClickAndNumberKeys) {
    model.switchLayout(QStringLiteral("1"));
    for (int i = 1; i <= 3; ++i) model.setChoice(i, QString::number(i), true);
    model.ChoiceL[4].enabled = model.ChoiceL[5].enabled = false;
    state.AwaitingAnswer = true;
    model.Choice_Click(4);  // disabled while waiting: nothing but AwaitingAnswer
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(state.AwaitingAnswer);
    EXPECT_TRUE(model.keyTyped(u'7'));
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(model.keyTyped(u'3'));
    EXPECT_EQ(actions, std::vector<int>{1});
    EXPECT_EQ(model.answerText, QStringLiteral("3"));
    consume();
    model.Choice_Click(4);  // after the verdict any choice moves on
    EXPECT_EQ(actions, (std::vector<int>{1, 2}));
    consume();
    model.switchLayout(QStringLiteral("0"));
    EXPECT_FALSE(model.keyTyped(u'3'));
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(AnswerWindowModelTest, LayoutSwitchRaisesTheHeightOnlyWhenLower) {
    // The client size given is the window size less 105 in width and 390 in height, the same 390
    // that minClientHeight takes off.
    model.resizeClient(9390 - 105, 1485 - 390);
    // Switching to the choice layout raises Height from 1485 to 1995. Switching back leaves Height
    // alone, and a window already 3000 high keeps 3000.
    model.switchLayout(QStringLiteral("1"));
    EXPECT_EQ(model.Height, 1995);
    EXPECT_EQ(model.minClientHeight(), 1995 - 390);
    EXPECT_FALSE(model.OKC.visible || model.AnsweringT.visible || model.HanteiL.visible);
    EXPECT_TRUE(model.Choice[5].visible && model.ChoiceL[1].visible);
    // Rows of (H - 475) / 5 overlapping by 15.
    EXPECT_EQ(model.ChoiceBox[1].height, (1995 - 475) / 5.0);
    // Worked: (1995 - 475) / 5 = 304, so box 2 starts at 60 + 304 - 15 = 349, and each box is 9390
    // - 615 = 8775 wide.
    EXPECT_EQ(model.ChoiceBox[2].top, 60 + (1995 - 475) / 5.0 - 15);
    EXPECT_EQ(model.ChoiceBox[1].width, 9390 - 615);
    model.switchLayout(QStringLiteral("0"));
    EXPECT_EQ(model.MinAnswerHeight, 1470);
    EXPECT_EQ(model.Height, 1995);  // never made lower
    model.resizeClient(9390 - 105, 3000 - 390);
    model.switchLayout(QStringLiteral("1"));
    EXPECT_EQ(model.Height, 3000);
}

// For a window of 9390 by 1485, the answer box is 7275 wide and the info box 7875. The answer box
// takes 35% of the height less 405: (1485 - 405) * 0.35 = 378. The info box then starts 45 below
// it, at 60 + 378 + 45 = 483.
TEST_F(AnswerWindowModelTest, TypedRelayoutFromTheWindowSize) {
    model.resizeClient(9390 - 105, 1485 - 390);
    EXPECT_EQ(model.AnsweringTBox.width, 7275);
    EXPECT_EQ(model.AnswerInfoPBox.width, 7875);
    EXPECT_DOUBLE_EQ(model.AnsweringTBox.height, (1485 - 405) * 0.35);
    EXPECT_DOUBLE_EQ(model.AnswerInfoPBox.top, 60 + (1485 - 405) * 0.35 + 45);
    model.resizeClient(5000, 500);  // below the minimum: laid out at the minimum
    EXPECT_EQ(model.AnsweringTBox.width, 7275);
}

// Chk calls printAnswer once, clears AwaitingAnswer, hides OK, MKC and Chk itself, and shows both
// judge buttons. Judge button 0 records SelfJudged with verdict 0 and hands over action 1. It also
// disables the other judge button, so a second click cannot judge again.
TEST_F(AnswerWindowModelTest, ChkOffersTheJudgeButtonsAndPrintsTheAnswers) {
    int printed = 0;
    model.printAnswer = [&] { ++printed; };
    state.AwaitingAnswer = true;
    model.CHKC_Click();
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(state.AwaitingAnswer);
    EXPECT_FALSE(model.OKC.visible || model.MKC.visible || model.CHKC.visible);
    EXPECT_TRUE(model.cmdJudge[0].visible && model.cmdJudge[1].visible);
    model.cmdJudge_Click(0);
    EXPECT_TRUE(state.SelfJudged);
    EXPECT_EQ(state.SelfVerdict, 0);
    EXPECT_EQ(actions, std::vector<int>{1});
    EXPECT_FALSE(model.cmdJudge[1].enabled);
}

// resetJudged must undo everything a verdict or Chk left behind: the caption, OKC2, hidden or
// disabled judge buttons, SelfJudged, AwaitingAnswer and any pending action.
TEST_F(AnswerWindowModelTest, ResetLeavesNoStaleVerdict) {
    model.CHKC_Click();
    model.cmdJudge_Click(1);
    model.hanteiCaption = QStringLiteral("×");
    model.OKC2.visible = true;
    state.AwaitingAnswer = true;
    model.resetJudged();
    EXPECT_TRUE(model.hanteiCaption.isEmpty());
    EXPECT_FALSE(model.OKC2.visible || model.cmdJudge[0].visible || model.cmdJudge[1].visible);
    EXPECT_TRUE(model.cmdJudge[0].enabled && model.cmdJudge[1].enabled);
    EXPECT_TRUE(model.OKC.visible && model.MKC.visible && model.CHKC.visible);
    EXPECT_FALSE(state.SelfJudged || state.AwaitingAnswer);
    EXPECT_EQ(state.PendingAction, 0);
}

// MKC asks keyboardVisible and shows or hides the keyboard to match; showing it also moves focus
// to the answer box.
TEST_F(AnswerWindowModelTest, KeyboardButtonToggles) {
    bool shown = false;
    model.keyboardVisible = [&] { return shown; };
    model.showKeyboard = [&] { shown = true; };
    model.hideKeyboard = [&] { shown = false; };
    model.MKC_Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(model.focus, AnswerWindowModel::Focus::AnswerBox);
    model.MKC_Click();
    EXPECT_FALSE(shown);
}

// Loading from a fresh store gives 120, 4335, 9390 and 1485. unload writes the four keys under
// AnswerWin in the order Left, Top, Height, Width, and a new model loads the changed values back.
TEST_F(AnswerWindowModelTest, PlaceKeptUnderAnswerWin) {
    RecordingSettingsStore store;
    model.load(store);
    EXPECT_EQ(model.Left, 120);
    EXPECT_EQ(model.Top, 4335);
    EXPECT_EQ(model.Width, 9390);
    EXPECT_EQ(model.Height, 1485);
    model.Left = 300;
    model.Height = 2000;
    model.unload(store);
    EXPECT_EQ(store.writes, (QStringList{"AnswerWin/Left", "AnswerWin/Top", "AnswerWin/Height",
                                         "AnswerWin/Width"}));
    AnswerWindowModel again(state, host);
    again.load(store);
    EXPECT_EQ(again.Left, 300);
    EXPECT_EQ(again.Height, 2000);
}

}  // namespace
