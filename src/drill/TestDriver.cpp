/*
 * Runs a test from the settings window to the end menu. StartTest takes the settings, sizes the
 * position arrays and calls PreparePass, which fills TestOrder with question numbers (1-based,
 * slot 0 unused) and hands over to startPass and PresentNext. The answer window's requests arrive
 * as PendingAction, and dispatchPendingAction turns them into JudgeAnswer or the next question.
 * After the last position it calls EndPass, whose menu retries the wrong answers, starts again or
 * stops. Per-test counters live in test_, shared figures and panel texts in state_, and each
 * window or dialog hook is checked before it is called.
 */
#include "drill/TestDriver.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "drill/AnswerText.h"
#include "drill/EndMenuModel.h"
#include "program/HistoryDigits.h"
#include "program/PercentText.h"
#include "program/ProgramState.h"
#include "program/UiHost.h"
#include "records/ScoreFile.h"
#include "views/AnswerWindowModel.h"
#include "views/DrawMarkup.h"

namespace {
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kDarkBlue = 0x000080;
constexpr uint32_t kDarkRed = 0x800000;
constexpr uint32_t kBlack = 0x000000;
// Indexed by a history digit: 0 for no answer, 1 for wrong, 2 for right, matching the digits
// JudgeAnswer writes.
constexpr std::array<uint32_t, 3> kHistoryColours{kBlack, kDarkRed, kDarkBlue};

QString number(int value) { return QString::number(value); }

// The answer given, as the review list shows it.
QString givenAnswer(const AnswerWindowModel& answer, bool selfJudged, bool correct, int chosen) {
    if (selfJudged) return correct ? QStringLiteral("○") : QStringLiteral("×");
    // The typed layout gives the text as entered; the choice layout gives the plain text of the
    // chosen choice.
    if (answer.AnswerMode == QStringLiteral("0")) return answer.answerText;
    if (chosen < 1 || chosen > 5) return {};
    return markupPlainText(answer.choiceMarkup[static_cast<size_t>(chosen)]);
}

QString joined(const AnswerPieces& pieces, int skip) {
    QStringList parts;
    // A skip of -1 keeps every piece; otherwise the accepted answer already matched is left out.
    for (int i = 0; i <= pieces.last; ++i)
        if (i != skip) parts << pieces.fields[static_cast<size_t>(i)];
    return parts.join(QStringLiteral("，"));
}
}  // namespace

TestDriver::TestDriver(ProgramState& state, UiHost& host, AnswerWindowModel& answer)
    : state_(state), host_(host), answer_(answer) {}

void TestDriver::playSound(const char* name) {
    host_.playSound(state_.ProgramFolder + QLatin1String(name));
}

void TestDriver::say(const QString& text) {
    if (windows.helpLine) windows.helpLine(text);
}

void TestDriver::activateAnswer() {
    if (state_.TestRunning && windows.activateAnswer) windows.activateAnswer();
}

void TestDriver::StartTest() {
    // Cleared first, so a settings hook that is absent or closes without Start counts as Cancel.
    state_.LoadStatus = 0;
    if (dialogs.settings) dialogs.settings();
    if (state_.LoadStatus == 0) {
        activateAnswer();
        return;
    }
    state_.TestRunning = true;
    test_ = TestState{};
    // Positions are 1-based, hence the extra slot; preparePass grows the arrays if the walk finds
    // more questions.
    const size_t size =
        static_cast<size_t>(std::max<int>(state_.QuestionSet.QCount, state_.MatchCount)) + 1;
    test_.TestOrder.assign(size, 0);
    test_.TestResults.assign(size, 0);
    // Clamped so an OrderMode outside 0..2 still indexes ModeCaptions.
    const int mode = std::clamp<int>(state_.OrderMode, 0, 2);
    state_.Panel.QModeL = state_.Marks.ModeCaptions[static_cast<size_t>(mode)];
    if (windows.show) windows.show();
    PreparePass();
    // A test never stays started without a question.
    if (state_.LoadStatus == -100) StopTest();
    answer_.notifyChanged();
}

std::vector<int16_t> TestDriver::selectQuestions() const {
    const QuestionSet& set = state_.QuestionSet;
    std::vector<int16_t> taken;
    // Numbers past the question array's upper bound are never read.
    const int count = std::min<int>(set.QCount, state_.Questions.upperBound());
    taken.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const Question& q = state_.Questions(n);
        assert(q.Imp >= 1 && q.Imp <= 5);
        if (q.Imp < 1 || q.Imp > 5 || !set.ImpSel[static_cast<size_t>(q.Imp)]) continue;
        if (q.Tei > set.TeiLimit) continue;
        // Category 0 is valid in a file with categories; such a question is never selected.
        if (set.KindCount > 0) {
            if (q.Kind < 1 || q.Kind > set.KindCount || !set.KindSel[static_cast<size_t>(q.Kind)])
                continue;
        }
        taken.push_back(static_cast<int16_t>(n));
    }
    return taken;
}

void TestDriver::tellNothingMatches() {
    MessageRequest message;
    message.text = QStringLiteral("該当する問題はありません。");
    host_.messageBox(message);
    state_.LoadStatus = -100;
}

void TestDriver::PreparePass() { preparePass(nullptr); }

bool TestDriver::retryPossible() const {
    for (int pos = 1; pos <= state_.TestLength && pos < static_cast<int>(test_.TestResults.size());
         ++pos)
        if (test_.TestResults[static_cast<size_t>(pos)] == 0) return true;
    return false;
}

void TestDriver::preparePass(std::vector<int16_t>* taken) {
    // PassNo 0 means a fresh walk; any later pass keeps only the positions answered wrongly.
    if (test_.PassNo == 0) {
        // EndPass hands in a walk it has already taken, so the question set is not walked twice.
        std::vector<int16_t> walk = taken ? std::move(*taken) : selectQuestions();
        if (walk.empty()) {
            tellNothingMatches();
            return;
        }
        if (walk.size() + 1 > test_.TestOrder.size()) {
            test_.TestOrder.resize(walk.size() + 1, 0);
            test_.TestResults.resize(walk.size() + 1, 0);
        }
        const int matched = static_cast<int>(walk.size());
        std::copy(walk.begin(), walk.end(), test_.TestOrder.begin() + 1);
        test_.GoalCorrect = 0;
        state_.QuestionSet.HitCount = static_cast<int16_t>(matched);
        // Mode 0 asks the chosen count, capped at the match count: asking for 20 with 12 matches
        // gives 12. Modes 1 and 2 ask every match.
        if (state_.OrderMode == 0)
            state_.TestLength =
                static_cast<int16_t>(std::clamp<int>(state_.TestLength, 1, matched));
        else
            state_.TestLength = static_cast<int16_t>(matched);
        // GoalCount fixes the first pass's length and stays as the goal across retry passes.
        state_.GoalCount = state_.TestLength;
        // Shuffling all matched positions and then asking only the first TestLength gives a random
        // sample; mode 2 keeps question order.
        if (state_.OrderMode != 2) shuffle(test_.TestOrder, matched);
    } else {
        int kept = 0;
        // Moves the wrong positions to the front in their order: results -1, 0, -1, 0, 0 keep
        // positions 2, 4 and 5 as 1, 2 and 3.
        for (int pos = 1; pos <= state_.TestLength; ++pos) {
            if (test_.TestResults[static_cast<size_t>(pos)] != 0) continue;
            ++kept;
            test_.TestOrder[static_cast<size_t>(kept)] = test_.TestOrder[static_cast<size_t>(pos)];
        }
        if (kept == 0) return;  // the end menu offers no retry then
        state_.TestLength = static_cast<int16_t>(kept);
        if (state_.OrderMode != 2) shuffle(test_.TestOrder, kept);
    }
    ++test_.PassNo;
    startPass();
}

void TestDriver::startPass() {
    StatusPanel& panel = state_.Panel;
    panel.AllQL = number(state_.TestLength);
    panel.ACorL = QStringLiteral("0");
    panel.CorL = QStringLiteral("0");
    panel.CorPerL = QStringLiteral("-%");
    test_.PassRate = 0;
    panel.KaisuL = number(test_.PassNo);
    // The goal figures reset only on the first pass; retry passes keep adding to GoalCorrect.
    if (test_.PassNo == 1) {
        panel.ATouL = number(state_.GoalCount);
        panel.TouL = number(test_.GoalCorrect);
        test_.GoalRate = 0;
        panel.TouPerL = QStringLiteral("0.00%");
        UpdateBars(true);
    } else {
        UpdateBars(false);
    }
    test_.PassCorrect = 0;
    // PresentNext raises TestPos before reading it, so the pass starts at position 1.
    test_.TestPos = 0;
    test_.TestAnswers.assign(test_.TestResults.size(), QString());
    activateAnswer();
    PresentNext();
}

void TestDriver::shuffle(std::vector<int16_t>& values, int count) {
    for (int j = 1; j <= count; ++j) {
        // Rounded to the nearest, halves to even: the default rounding mode.
        const long drawn = std::lrint(host_.random() * 32000.0);
        // Each position swaps with one drawn from 1..count. A draw of 0.5 gives 16000, and with a
        // count of 7 the remainder 5 picks position 6. With a count of 0 the loop does not run, so
        // no remainder by zero is taken.
        const int k = static_cast<int>(drawn % count) + 1;
        std::swap(values[static_cast<size_t>(j)], values[static_cast<size_t>(k)]);
    }
}

void TestDriver::UpdateBars(bool withGoal) {
    // A question judged twice through Chk can push a rate past 1; the bar stays on its ground.
    const auto filled = [](float rate) {
        const double r = std::clamp(static_cast<double>(rate), 0.0, 1.0);
        // A rate of 0 leaves the ground width of 15; a rate of 0.5 adds half of the rest, rounded
        // down.
        return 15 + std::floor((kBarWidth - 15) * r);
    };
    state_.Panel.CorSWidth = filled(test_.PassRate);
    if (withGoal) state_.Panel.TouSWidth = filled(test_.GoalRate);
}

const Question* TestDriver::questionOnCard() const {
    const int pos = test_.TestPos;
    // Null whenever no test runs, no pass has started, or TestPos lies outside the pass or the
    // arrays.
    if (!state_.TestRunning || test_.PassNo == 0 || pos < 1 || pos > state_.TestLength ||
        pos >= static_cast<int>(test_.TestOrder.size()))
        return nullptr;
    const int n = test_.TestOrder[static_cast<size_t>(pos)];
    if (n < 1 || n > state_.Questions.upperBound()) return nullptr;
    return &state_.Questions(n);
}

QString TestDriver::cardText(const Question& q) const {
    const auto& pro = state_.QuestionSet.ProText[1];
    return pro[0] + q.Texts[1] + pro[1];
}

void TestDriver::PresentNext() {
    playSound("syutudai.wav");
    ++test_.TestPos;
    const Question* found = questionOnCard();
    // Past the last position nothing is drawn.
    if (!found) return;
    const Question& q = *found;
    StatusPanel& panel = state_.Panel;
    panel.Now_QL = number(test_.TestPos);
    assert(q.Imp >= 1 && q.Imp <= 5);
    panel.ImpL = QString(std::clamp<int>(q.Imp, 0, 5), QChar(u'★'));
    const QuestionSet& set = state_.QuestionSet;
    // A category name of the previous file must not stay on the panel.
    panel.KindL = set.KindCount > 0 && q.Kind >= 1 && q.Kind <= set.KindCount
                      ? set.KindName[static_cast<size_t>(q.Kind)]
                      : QString();
    panel.TeiL = number(q.Tei);
    // A question never asked shows "-%" instead of dividing by zero.
    panel.QPerL = q.AskCount != 0 ? PercentText(q.CorCount, q.AskCount) : QStringLiteral("-%");
    // History holds the last five verdicts as base-3 digits; each digit picks both the mark and
    // its colour.
    test_.HistoryDigits = historyDigits(q.History);
    for (size_t label = 1; label <= 5; ++label) {
        const size_t d = static_cast<size_t>(test_.HistoryDigits[label]);
        panel.lHist[label] = state_.Marks.HistoryMarks[d];
        panel.lHistColor[label] = kHistoryColours[d];
    }
    if (windows.clearCard) windows.clearCard();
    if (windows.drawCard) windows.drawCard(cardText(q));

    const QString& answerText = q.Texts[2];
    // A leading '?' marks a multiple-choice answer; anything else is typed.
    const QString mode = answerText.startsWith(u'?') ? QStringLiteral("1") : QStringLiteral("0");
    say(QStringLiteral("問題に答えてください。中止はF5キーです。"));
    // The layout is switched only when the mode changes, so consecutive questions of one kind keep
    // it.
    if (mode != answer_.AnswerMode) answer_.switchLayout(mode);
    answer_.resetJudged();
    state_.AwaitingAnswer = true;

    if (mode == QStringLiteral("0")) {
        // Tells the answer window whether an empty entry would count as correct.
        answer_.acceptsEmptyAnswer = MatchedAnswer(QString(), SplitAnswers(answerText)) >= 0;
        answer_.answerText.clear();
        answer_.clearAnswerInfo();
        answer_.OKC.enabled = true;
        answer_.requestFocus(AnswerWindowModel::Focus::AnswerBox);
        return;
    }
    answer_.clearChoices();
    answer_.answerText.clear();
    const AnswerPieces choices = SplitAnswers(answerText.mid(1));
    // The correct choice stands first, so it is always among the five kept.
    const int n = std::min(choices.count(), 5);
    std::vector<int16_t> order(static_cast<size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) order[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    // Slots are shuffled, not fields. With order 3, 1, 2, field 0 (the correct one) lands in slot
    // 2, which CorrectChoice records.
    shuffle(order, n);
    for (int i = 1; i <= n; ++i) {
        const int from = order[static_cast<size_t>(i)];
        answer_.setChoice(i, choices.fields[static_cast<size_t>(from - 1)], true);
        if (from == 1) state_.CorrectChoice = static_cast<int16_t>(i);
    }
    answer_.requestFocus(AnswerWindowModel::Focus::Window);
}

void TestDriver::Test_Reprint() {
    // Redraws only while a question waits for its answer.
    if (!state_.AwaitingAnswer) return;
    const Question* q = questionOnCard();
    if (!q) return;
    if (windows.clearCard) windows.clearCard();
    if (windows.drawCard) windows.drawCard(cardText(*q));
}

void TestDriver::ShowAnswerText() {
    const Question* q = questionOnCard();
    if (!q) return;
    const AnswerPieces pieces = SplitAnswers(q->Texts[2]);
    answer_.printAnswerInfo(kSystemColour, QStringLiteral("正解は "));
    answer_.printAnswerInfo(kRed, joined(pieces, -1));
    answer_.notifyChanged();
}

void TestDriver::JudgeAnswer() {
    const Question* found = questionOnCard();
    if (!found) return;
    // Looked up again without const, since the verdict updates this question's counts.
    Question& q = state_.Questions(test_.TestOrder[static_cast<size_t>(test_.TestPos)]);
    StatusPanel& panel = state_.Panel;
    const bool selfJudged = state_.SelfJudged;
    const bool choiceMode = !selfJudged && answer_.AnswerMode != QStringLiteral("0");
    const bool typed = !selfJudged && !choiceMode;
    const bool firstPass = test_.PassNo == 1;

    bool correct = false;
    // Read only in choice mode; the other paths leave it at 1.
    int chosen = 1;
    int matched = -1;
    AnswerPieces accepted;
    if (selfJudged) {
        correct = state_.SelfVerdict == 1;
    } else if (choiceMode) {
        // Right when the entry equals the slot number that PresentNext recorded.
        correct = answer_.answerText == number(state_.CorrectChoice);
        chosen = answer_.answerText.toInt();
    } else {
        accepted = SplitAnswers(q.Texts[2]);
        matched = MatchedAnswer(answer_.answerText, accepted);
        correct = matched >= 0;
    }

    const int pos = test_.TestPos;
    const QString message =
        correct ? QStringLiteral("おめでとう！正解です。") : QStringLiteral("残念！不正解でした。");
    if (correct) {
        playSound("seikai.wav");
        ++test_.PassCorrect;
        panel.CorL = number(test_.PassCorrect);
        panel.ACorL = number(pos);
        // GoalCorrect counts right answers from every pass against the first pass's GoalCount.
        ++test_.GoalCorrect;
        panel.TouL = number(test_.GoalCorrect);
        // Question statistics and retention change only on the first pass, so a retry cannot raise
        // a level twice.
        if (firstPass) {
            ++q.AskCount;
            ++q.CorCount;
            // Past 999 asks both counts restart at 1, keeping the percentage defined.
            if (q.AskCount > 999) q.AskCount = q.CorCount = 1;
            q.Tei = static_cast<int16_t>(std::min(q.Tei + state_.TeiStepUp, 9));
        }
        // PassRate is right answers over the positions answered so far in this pass.
        test_.PassRate = static_cast<float>(test_.PassCorrect) / static_cast<float>(pos);
        test_.GoalRate = state_.GoalCount > 0 ? static_cast<float>(test_.GoalCorrect) /
                                                    static_cast<float>(state_.GoalCount)
                                              : 0.0f;
        panel.TouPerL = PercentText(test_.GoalCorrect, state_.GoalCount);
        answer_.hanteiCaption = QStringLiteral("○");
        answer_.hanteiColour = kBlue;
        // A typed answer with alternatives lists the others, leaving out the one matched.
        if (typed && accepted.count() > 1) {
            answer_.printAnswerInfo(kSystemColour, QStringLiteral("正解は他に "));
            answer_.printAnswerInfo(kRed, joined(accepted, matched));
        }
    } else {
        playSound("gotou.wav");
        panel.ACorL = number(pos);
        test_.PassRate = static_cast<float>(test_.PassCorrect) / static_cast<float>(pos);
        if (firstPass) {
            ++q.AskCount;
            if (q.AskCount > 999) {
                q.AskCount = 1;
                q.CorCount = 0;
            }
            q.Tei = static_cast<int16_t>(std::max(q.Tei - state_.TeiStepDown, 0));
        }
        answer_.hanteiCaption = QStringLiteral("×");
        answer_.hanteiColour = kRed;
        if (typed) {
            answer_.printAnswerInfo(kSystemColour, QStringLiteral("正解は "));
            answer_.printAnswerInfo(kRed, joined(accepted, -1));
        }
        // The right slot turns blue; the chosen one is painted red just below.
        if (choiceMode && state_.CorrectChoice >= 1 && state_.CorrectChoice <= 5)
            answer_.choiceLBack[static_cast<size_t>(state_.CorrectChoice)] = kBlue;
    }
    panel.CorPerL = PercentText(test_.PassCorrect, pos);
    if (firstPass) {
        panel.TeiL = number(q.Tei);
        panel.QPerL = PercentText(q.CorCount, q.AskCount);
    }
    // Only the five number labels of the choice layout are coloured.
    if (choiceMode && chosen >= 1 && chosen <= 5) {
        answer_.choiceLBack[static_cast<size_t>(chosen)] = correct ? kBlue : kRed;
    }
    // -1 marks right and 0 wrong; retryPossible and the retry pass look for 0.
    test_.TestResults[static_cast<size_t>(pos)] = correct ? -1 : 0;
    test_.TestAnswers[static_cast<size_t>(pos)] = givenAnswer(answer_, selfJudged, correct, chosen);
    say(message);

    if (firstPass) {
        auto& digits = test_.HistoryDigits;
        // Shifts the five marks one place, so the oldest drops out and this verdict becomes digit
        // 1.
        for (size_t n = 5; n >= 2; --n) {
            panel.lHist[n] = panel.lHist[n - 1];
            panel.lHistColor[n] = panel.lHistColor[n - 1];
            digits[n] = digits[n - 1];
        }
        panel.lHist[1] = correct ? QStringLiteral("○") : QStringLiteral("×");
        panel.lHistColor[1] = correct ? kDarkBlue : kDarkRed;
        digits[1] = correct ? 2 : 1;
        // Encoded newest first in base 3: a right answer after a wrong one, with three older slots
        // empty, gives 2*81 + 1*27 = 189.
        q.History = static_cast<int16_t>(digits[1] * 81 + digits[2] * 27 + digits[3] * 9 +
                                         digits[4] * 3 + digits[5]);
        state_.ScoresDirty = true;
        // dispatchPendingAction schedules the save once the verdict has been drawn.
        verdictToSave_ = true;
    }
    // The goal bar moves only on a right answer, the only case that changes GoalRate.
    UpdateBars(correct);

    if (selfJudged) {
        answer_.cmdJudge[0] = answer_.cmdJudge[1] = AnswerControl{false, true};
        // Self-judging ends with this verdict, and the usual answer buttons are shown again.
        state_.SelfJudged = false;
        answer_.OKC.visible = answer_.MKC.visible = answer_.CHKC.visible = true;
        answer_.OKC2.visible = true;
        answer_.OKC.enabled = true;
        answer_.Resizefrmanswer();
        answer_.requestFocus(AnswerWindowModel::Focus::OKC2);
    } else if (choiceMode) {
        answer_.requestFocus(AnswerWindowModel::Focus::Window);
    } else {
        answer_.OKC.enabled = true;
        answer_.requestFocus(AnswerWindowModel::Focus::OKC);
    }
}

void TestDriver::dispatchPendingAction() {
    const int16_t action = state_.PendingAction;
    // Cleared before acting, so the action runs once even if the window asks again meanwhile; with
    // no test running it is dropped.
    state_.PendingAction = 0;
    if (!state_.TestRunning) return;
    if (action == 1) {
        JudgeAnswer();
        answer_.restartKeyGuard();
    } else if (action == 2) {
        // After the last position the pass ends instead of presenting another question.
        if (test_.TestPos >= state_.TestLength)
            EndPass();
        else
            PresentNext();
    }
    answer_.notifyChanged();
    // Queued behind the repaint the line above asked for, so the verdict shows first.
    if (verdictToSave_ && windows.afterVerdictShown)
        windows.afterVerdictShown([this] { saveVerdict(); });
    // Cleared in every case, so one verdict schedules at most one save.
    verdictToSave_ = false;
}

void TestDriver::saveVerdict() {
    if (!state_.ScoresDirty) return;
    const QString reason = SaveScores(state_);
    // An empty reason means the scores were saved. A failure is shown only once per test, since
    // StartTest replaces test_.
    if (reason.isEmpty() || test_.saveFailureShown) return;
    test_.saveFailureShown = true;
    ShowScoreSaveFailure(state_, host_, reason);
}

void TestDriver::EndPass() {
    // Retention levels change only in the first pass, so only then is the MatchTable rebuilt.
    bool recountDue = test_.PassNo == 1;
    // Loops so the menu returns after the review list, a refused retry, an empty walk or cancelled
    // new settings.
    for (;;) {
        say(QStringLiteral("全問終わりました。"));
        if (recountDue) {
            RebuildMatchTable(state_.QuestionSet, state_.Questions);
            recountDue = false;
        }
        EndMenuModel menu(state_.Panel, retryPossible(), host_);
        runModal(dialogs.endMenu, menu);
        // A quit signal stopped the test while the menu was open: nothing more to show.
        if (!state_.TestRunning) return;
        state_.LoadStatus = menu.result();
        // Menu results: 0 retries, 1 shows the review list, 2 runs the same settings again, 3
        // takes new settings, and anything else stops.
        switch (state_.LoadStatus) {
            case 0:
                // A retry with no wrong answer left shows the menu again.
                if (!retryPossible()) continue;
                PreparePass();
                return;
            case 1:
                if (dialogs.reviewList) dialogs.reviewList();
                continue;
            case 2: {
                // The walk comes first: with nothing to ask, the finished pass stays as it was.
                std::vector<int16_t> walk = selectQuestions();
                if (walk.empty()) {
                    tellNothingMatches();
                    continue;
                }
                test_.PassNo = 0;
                // Restores the first pass's length, so the new walk asks as many questions again.
                state_.TestLength = state_.GoalCount;
                preparePass(&walk);
                return;
            }
            case 3:
                StartTest();
                // Cancelling the settings leaves this pass in place and returns to the menu.
                if (state_.LoadStatus == 0) continue;
                return;
            default:
                StopTest();
                return;
        }
    }
}

void TestDriver::StopTest() {
    // Cleared first: dispatchPendingAction and activateAnswer do nothing once it is false.
    state_.TestRunning = false;
    if (windows.hide) windows.hide();
    if (windows.destroyKeyboard) windows.destroyKeyboard();
    answer_.resetJudged();
    say(QStringLiteral("F3キーでテストが始まります。"));
    state_.ScoresDirty = true;
    answer_.notifyChanged();
}
