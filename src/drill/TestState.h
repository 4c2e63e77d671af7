#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The main window's side of a running test; re-created at every start of a test.
struct TestState {
    // 1-based; slot 0 is never used. Sized for every question of the set, so that a walk that
    // finds more than the settings dialog counted can never write past them.
    std::vector<int16_t> TestOrder;
    std::vector<int16_t> TestResults;  // -1 answered correctly, 0 not
    // What the learner answered at each position of this pass, as the review list shows it:
    // the typed text, the chosen choice's text, or "○"/"×" as he judged himself; empty until
    // the position is judged.
    std::vector<QString> TestAnswers;
    int16_t TestPos = 0;
    int16_t PassNo = 0;
    int16_t PassCorrect = 0;
    int16_t GoalCorrect = 0;
    float PassRate = 0;
    float GoalRate = 0;
    std::array<int16_t, 6> HistoryDigits{};  // 1..5
    // A verdict's save failed and the learner was told: later failures of this test are silent.
    bool saveFailureShown = false;
};
