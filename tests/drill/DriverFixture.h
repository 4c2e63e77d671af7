/*
 * Wires a TestDriver to a real ProgramState, an answer window model and a scripted host, and
 * replaces every dialog and window call the driver makes with lambdas that record what happened. A
 * test adds questions with add(), sets the order with settingsFor() and calls driver.StartTest().
 * It then presses the model's buttons and runs dispatch() to carry out the hand-over, as
 * typeAndJudge, next, answerRight and answerWrong do. The queues settingsAnswers and
 * endMenuChoices script the settings dialog and the end menu in turn. When they run empty, the
 * dialog accepts and the menu is clicked with 5.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "drill/EndMenuModel.h"
#include "drill/TestDriver.h"
#include "program/ProgramState.h"
#include "support/FakeUiHost.h"
#include "support/RecordingMarkupSurface.h"
#include "views/AnswerWindowModel.h"
#include "views/DrawMarkup.h"

// Lets gtest print QString values as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

// A program state with questions, the scripted host, the answer window's model and the driver,
// with the settings dialog and the end menu scripted and the answer window's hand-over queued
// the way the program queues it.
class DriverFixture : public ::testing::Test {
  protected:
    // driver takes answer by reference, so answer is declared above driver among the members
    // below.
    DriverFixture() : answer(state, host), driver(state, host, answer) {
        state.Marks.fill();
        state.ProgramFolder = QStringLiteral("/prog/");
        state.FileOpen = true;
        // Every importance is selected, and TeiLimit 9 is the cap that the NineStaysNine case
        // relies on.
        state.QuestionSet.ImpSel.fill(true);
        state.QuestionSet.TeiLimit = 9;
        // Each settings call takes the next scripted answer: true sets LoadStatus 1, false sets 0,
        // and an empty queue gives 1.
        driver.dialogs.settings = [this] {
            ++settingsShown;
            if (!settingsAnswers.empty()) {
                state.LoadStatus = settingsAnswers.front() ? 1 : 0;
                settingsAnswers.pop_front();
            } else {
                state.LoadStatus = 1;
            }
        };
        driver.dialogs.endMenu = [this](EndMenuModel& menu) {
            // Records the menu's comment, retry button state and default button, and the pass and
            // total labels as they stood, before any choice is made.
            menus.push_back({menu.Label1(), menu.enabled(0), menu.defaultButton(),
                             state.Panel.KaisuL, state.Panel.AllQL});
            // onEndMenu sees the state while the menu is open, before the click changes it.
            if (onEndMenu) onEndMenu(menu);
            // With no scripted choice the menu is clicked with 5, the same result Escape gives in
            // EndMenuModelTest.
            const int choice = endMenuChoices.empty() ? 5 : endMenuChoices.front();
            if (!endMenuChoices.empty()) endMenuChoices.pop_front();
            menu.click(choice);
        };
        driver.dialogs.reviewList = [this] { ++reviewShown; };
        driver.windows.clearCard = [this] { card.clear(); };
        driver.windows.drawCard = [this](const QString& text) { DrawMarkup(card, text); };
        driver.windows.helpLine = [this](const QString& text) { helpLine = text; };
        driver.windows.show = [this] { windowsShown = true; };
        driver.windows.hide = [this] { windowsShown = false; };
        driver.windows.destroyKeyboard = [this] { ++keyboardDestroyed; };
        // Only counts hand-overs; nothing is judged until a test calls dispatch().
        answer.onAction = [this] { ++handOvers; };
        // Chk's printAnswer goes to the driver, so the other answers appear in answerInfo.
        answer.printAnswer = [this] { driver.ShowAnswerText(); };
    }

    // Appends a question and returns its number.
    int add(const QString& question, const QString& answerText, int imp = 3, int kind = 0,
            int tei = 0) {
        // Questions is indexed from 1. The earlier questions are kept aside across reset(n) and
        // written back before question n is filled in.
        const int n = state.QuestionSet.QCount + 1;
        std::vector<Question> kept;
        for (int i = 1; i < n; ++i) kept.push_back(state.Questions(i));
        state.Questions.reset(n);
        for (int i = 1; i < n; ++i) state.Questions(i) = kept[static_cast<size_t>(i - 1)];
        Question& q = state.Questions(n);
        q.Imp = static_cast<int16_t>(imp);
        q.Kind = static_cast<int16_t>(kind);
        q.Tei = static_cast<int16_t>(tei);
        q.Texts[1] = question;
        q.Texts[2] = answerText;
        state.QuestionSet.QCount = static_cast<int16_t>(n);
        // The match table is rebuilt from the set and the questions after each addition.
        RebuildMatchTable(state.QuestionSet, state.Questions);
        return n;
    }

    // Settings as the dialog leaves them: all matching questions in file order by default.
    void settingsFor(int orderMode, int count = 0) {
        state.OrderMode = static_cast<int16_t>(orderMode);
        state.TestLength = static_cast<int16_t>(count);
        // MatchCount is set to QCount, so every question counts as matching.
        state.MatchCount = state.QuestionSet.QCount;
    }

    // Runs what the answer window handed over, as the program's queued call does.
    void dispatch() { driver.dispatchPendingAction(); }
    const Question& onCard() const {
        // TestOrder holds question numbers by pass position, so the question on the card is
        // TestOrder[TestPos].
        return state.Questions(driver.test().TestOrder[static_cast<size_t>(driver.test().TestPos)]);
    }
    int questionOnCard() const {
        return driver.test().TestOrder[static_cast<size_t>(driver.test().TestPos)];
    }
    // Types `text` and presses OK (judge), then OK again (next).
    void typeAndJudge(const QString& text) {
        answer.answerText = text;
        answer.OKC_Click();
        dispatch();
    }
    void next() {
        // In the choice layout any choice click moves past a verdict, here choice 1; in the typed
        // layout OK does.
        if (answer.AnswerMode == QStringLiteral("1"))
            answer.Choice_Click(1);
        else
            answer.OKC_Click();
        dispatch();
    }
    void answerRight() {
        const Question& q = onCard();
        // Answers that start with ? are choice questions, and CorrectChoice names the slot that
        // holds the right one.
        if (q.Texts[2].startsWith(u'?')) {
            answer.Choice_Click(state.CorrectChoice);
        } else {
            // The first alternative before any | is typed as the right answer.
            answer.answerText = q.Texts[2].section(u'|', 0, 0);
            answer.OKC_Click();
        }
        dispatch();
    }
    void answerWrong() {
        const Question& q = onCard();
        if (q.Texts[2].startsWith(u'?')) {
            // Any slot other than CorrectChoice is wrong: 2 when the right one is 1, otherwise 1.
            answer.Choice_Click(state.CorrectChoice == 1 ? 2 : 1);
        } else {
            answer.answerText = QStringLiteral("wrong");
            answer.OKC_Click();
        }
        dispatch();
    }
    QString answerInfoText() const {
        QString s;
        // answerInfo is a list of runs; joining their text gives what the info box shows, without
        // formatting.
        for (const TextRun& run : answer.answerInfo) s += run.text;
        return s;
    }

    // One entry for each end menu shown, captured before the scripted click.
    struct MenuSeen {
        QString comment;
        bool retryEnabled;
        int defaultButton;
        QString kaisu;
        QString all;
    };

    ProgramState state;
    FakeUiHost host;
    AnswerWindowModel answer;
    TestDriver driver;
    RecordingMarkupSurface card;
    // Both queues are read from the front, one entry per dialog call.
    std::deque<bool> settingsAnswers;
    std::deque<int> endMenuChoices;
    std::function<void(EndMenuModel&)> onEndMenu;
    std::vector<MenuSeen> menus;
    int settingsShown = 0;
    int reviewShown = 0;
    int keyboardDestroyed = 0;
    int handOvers = 0;
    bool windowsShown = false;
    QString helpLine;
};
