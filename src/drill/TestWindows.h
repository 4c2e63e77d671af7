#pragma once

#include <QString>
#include <functional>

// The non-modal windows and main-window parts a test drives. Empty functions do nothing, so
// tests fill only what they watch.
struct TestWindows {
    // Shows the answer window and makes the card visible without activating it.
    std::function<void()> show;
    // Hides the answer window and the card.
    std::function<void()> hide;
    // Asks for activation of the answer window, so the learner's keys land in the answer box.
    std::function<void()> activateAnswer;
    std::function<void()> destroyKeyboard;
    std::function<void()> clearCard;
    std::function<void(const QString& markup)> drawCard;
    std::function<void(const QString& text)> helpLine;
    // Runs `work` once the verdict just judged is on the screen, before the learner's next input
    // is handled. Empty: a verdict's statistics wait for the next save (quit, file, student).
    std::function<void(const std::function<void()>& work)> afterVerdictShown;
};
