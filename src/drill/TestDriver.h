#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "drill/TestDialogs.h"
#include "drill/TestState.h"
#include "drill/TestWindows.h"

struct ProgramState;
struct Question;
class UiHost;
class AnswerWindowModel;

// The test: starting it from the settings, preparing passes, presenting and judging each
// question, the end menu's loop and stopping. Lives beside the main window for the whole run.
class TestDriver {
  public:
    TestDriver(ProgramState& state, UiHost& host, AnswerWindowModel& answer);

    // Full length of the panel's bars ACorS and ATouS, in twips.
    static constexpr int kBarWidth = 2355;

    void StartTest();
    void PreparePass();
    void EndPass();
    void StopTest();
    void UpdateBars(bool withGoal);
    void PresentNext();
    // cmdPrintAnswer: the accepted answers of the question on the card, into AnswerInfoP.
    void ShowAnswerText();
    // The card was resized: draw the waiting question again for the new size.
    void Test_Reprint();
    void JudgeAnswer();
    // The main window's activation: runs the action the answer window left in PendingAction.
    // The program queues it after the answer window's handler has returned.
    void dispatchPendingAction();
    // Writes the statistics a first-pass verdict changed; a failure is told once per test and
    // the statistics stay pending for the next verdict and the quit.
    void saveVerdict();

    // A retry pass would keep at least one question.
    bool retryPossible() const;

    const TestState& test() const { return test_; }

    TestDialogs dialogs;
    TestWindows windows;

  private:
    std::vector<int16_t> selectQuestions() const;
    // No question matches the settings: says so and leaves LoadStatus -100.
    void tellNothingMatches();
    void preparePass(std::vector<int16_t>* taken);
    void startPass();
    void shuffle(std::vector<int16_t>& values, int count);
    const Question* questionOnCard() const;
    QString cardText(const Question& q) const;
    void playSound(const char* name);
    void say(const QString& text);
    void activateAnswer();

    ProgramState& state_;
    UiHost& host_;
    AnswerWindowModel& answer_;
    TestState test_;
    bool verdictToSave_ = false;
};
