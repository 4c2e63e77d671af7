#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "shell/MainWindowTestWindows.h"

class AnswerWindow;
class AnswerWindowModel;
class MouKeyWindow;
class QuestionCardModel;
class QuestionCardWindow;
class QWidget;
class SetTestOptionDialog;
class SetTestOptionModel;
class SettingsStore;
class TestDriver;

// The test's windows as Qt builds them, joined to the driver: the card, the answer window, the
// settings dialog, the end menu and the on-screen keyboard. Created once, after the main window.
class QtTestWindows {
  public:
    // `refreshMain` redraws the main window after the driver has changed what it shows.
    QtTestWindows(TestDriver& driver, AnswerWindowModel& answer, QuestionCardModel& card,
                  SetTestOptionModel& options, SettingsStore& settings, QWidget* owner,
                  std::function<void()> refreshMain);
    ~QtTestWindows();

    MainWindowTestWindows mainWindowHooks();

    AnswerWindow& answerWindow();
    QuestionCardWindow& cardWindow();

  private:
    void ensureTestWindows();
    void showKeyboard();
    void hideKeyboard();
    bool keyboardVisible() const;

    TestDriver& driver_;
    AnswerWindowModel& answer_;
    QuestionCardModel& card_;
    SetTestOptionModel& options_;
    SettingsStore& settings_;
    QWidget* owner_;
    std::function<void()> refreshMain_;
    std::unique_ptr<QuestionCardWindow> cardWindow_;
    std::unique_ptr<AnswerWindow> answerWindow_;
    std::unique_ptr<SetTestOptionDialog> optionsDialog_;
    QPointer<MouKeyWindow> keyboard_;
    // Insert or overwrite: kept from one keyboard to the next.
    bool keyboardOverwrite_ = false;
};
