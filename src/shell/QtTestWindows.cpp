#include "shell/QtTestWindows.h"

#include <QTimer>

#include "drill/EndMenuDialog.h"
#include "drill/SetTestOptionDialog.h"
#include "drill/TestDriver.h"
#include "program/SettingsStore.h"
#include "views/AnswerWindow.h"
#include "views/AnswerWindowModel.h"
#include "views/MouKeyWindow.h"
#include "views/QuestionCardModel.h"
#include "views/QuestionCardWindow.h"

QtTestWindows::QtTestWindows(TestDriver& driver, AnswerWindowModel& answer, QuestionCardModel& card,
                             SetTestOptionModel& options, SettingsStore& settings, QWidget* owner,
                             std::function<void()> refreshMain)
    : driver_(driver),
      answer_(answer),
      card_(card),
      options_(options),
      settings_(settings),
      owner_(owner),
      refreshMain_(std::move(refreshMain)) {
    card_.load();
    answer_.load(settings_);

    card_.setReprint([this] { driver_.Test_Reprint(); });

    TestWindows& w = driver_.windows;
    w.show = [this] {
        ensureTestWindows();
        answerWindow_->show();
        card_.show();
    };
    w.hide = [this] {
        if (answerWindow_) answerWindow_->hide();
        card_.hide();
    };
    w.activateAnswer = [this] {
        if (!answerWindow_) return;
        answerWindow_->raise();
        answerWindow_->activateWindow();
    };
    w.destroyKeyboard = [this] {
        if (keyboard_) keyboard_->unload();
        keyboard_ = nullptr;  // deleted later; a new test builds a new one
    };
    w.clearCard = [this] { card_.clear(); };
    w.drawCard = [this](const QString& markup) { card_.drawQuestion(markup); };

    TestDialogs& d = driver_.dialogs;
    d.settings = [this] {
        refreshMain_();
        // Built while the learner chooses, so the first question's keys find the window whole.
        ensureTestWindows();
        if (!optionsDialog_)
            optionsDialog_ = std::make_unique<SetTestOptionDialog>(options_, owner_);
        optionsDialog_->showSettings();
    };
    d.endMenu = [this](EndMenuModel& menu) {
        refreshMain_();
        EndMenuDialog::run(menu, owner_);
    };

    // The driver runs after the answer window's handler has returned, as a window activation would.
    answer_.onAction = [this] {
        QTimer::singleShot(0, owner_, [this] {
            driver_.dispatchPendingAction();
            refreshMain_();
        });
    };
    answer_.printAnswer = [this] { driver_.ShowAnswerText(); };
    answer_.keyboardVisible = [this] { return keyboardVisible(); };
    answer_.showKeyboard = [this] { showKeyboard(); };
    answer_.hideKeyboard = [this] { hideKeyboard(); };
}

QtTestWindows::~QtTestWindows() {
    // The keyboard is the answer window's child and goes with it, unsaved.
    TestWindows& w = driver_.windows;
    w.show = w.hide = w.activateAnswer = w.destroyKeyboard = w.clearCard = nullptr;
    w.drawCard = nullptr;
    driver_.dialogs.settings = nullptr;
    driver_.dialogs.endMenu = nullptr;
    answer_.onAction = answer_.printAnswer = answer_.showKeyboard = answer_.hideKeyboard = nullptr;
    answer_.keyboardVisible = nullptr;
    card_.setReprint(nullptr);
}

// Built at the first test rather than at start-up: a learner who only browses never pays for them.
void QtTestWindows::ensureTestWindows() {
    if (answerWindow_) return;
    cardWindow_ = std::make_unique<QuestionCardWindow>(card_);
    answerWindow_ = std::make_unique<AnswerWindow>(answer_);
}

AnswerWindow& QtTestWindows::answerWindow() {
    ensureTestWindows();
    return *answerWindow_;
}

QuestionCardWindow& QtTestWindows::cardWindow() {
    ensureTestWindows();
    return *cardWindow_;
}

bool QtTestWindows::keyboardVisible() const { return keyboard_ && keyboard_->isVisible(); }

void QtTestWindows::showKeyboard() {
    ensureTestWindows();
    if (!keyboard_) {
        keyboard_ = new MouKeyWindow(
            *answerWindow_, settings_, keyboardOverwrite_,
            [this] { answerWindow_->keyboardReturn(); }, answerWindow_.get());
        // Queued: reading the box from inside its own edit would re-enter it.
        QObject::connect(answerWindow_.get(), &AnswerWindow::answerBoxChanged, keyboard_,
                         &MouKeyWindow::fieldChanged, Qt::QueuedConnection);
    }
    if (!keyboard_->isVisible()) keyboard_->toggle();
    // The box takes the focus back once "MK" has returned; copy it then.
    QTimer::singleShot(0, keyboard_.data(), [k = keyboard_.data()] { k->fieldChanged(); });
}

void QtTestWindows::hideKeyboard() {
    if (keyboardVisible()) keyboard_->toggle();
}

MainWindowTestWindows QtTestWindows::mainWindowHooks() {
    MainWindowTestWindows hooks;
    hooks.minimise = [this] {
        if (!answerWindow_) return;
        answerWindow_->hide();
        if (keyboard_) keyboard_->mainMinimised();
        card_.hide();
    };
    hooks.restore = [this] {
        if (!answerWindow_) return;
        answerWindow_->show();
        if (keyboard_) keyboard_->mainRestored();
        card_.show();
    };
    hooks.dropKeyboard = [this] {
        if (!keyboard_) return;
        keyboard_->hide();
        keyboard_->deleteLater();  // destroyed without unload(): nothing saved
        keyboard_ = nullptr;
    };
    // Answer window first, then the card, each saving its place.
    hooks.unload = [this] {
        answer_.unload(settings_);
        card_.unload();
    };
    return hooks;
}
