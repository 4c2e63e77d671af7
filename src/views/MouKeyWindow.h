#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class AnswerField;
class MouKeyModel;
class QLineEdit;
class QPushButton;
class SettingsStore;

// MouKey: a tool window that never takes the focus, so the answer window stays active while
// the learner clicks keys. Loading places it from the store; it starts hidden. unload() (a
// stopped test, the close box) saves its place and deletes it later; destroying it without
// unload() saves nothing, as at quit. The AnswerField must outlive it: give the answer window
// as its parent, which also keeps the keyboard above that window.
class MouKeyWindow : public QWidget {
    Q_OBJECT
  public:
    MouKeyWindow(AnswerField& target, SettingsStore& settings, bool& keyboardOverwrite,
                 std::function<void()> pressOk, QWidget* parent = nullptr);
    ~MouKeyWindow() override;

    MouKeyModel& model() { return *model_; }

    void toggle();  // the answer window's "MK"
    void mainMinimised();
    void mainRestored();
    // The answer box changed outside the keyboard.
    void fieldChanged();
    void unload();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

  private:
    template <typename Event>
    void handle(Event event);
    void onTextSelected();
    void refresh();

    std::unique_ptr<MouKeyModel> model_;
    bool unloaded_ = false;
    QLineEdit* text_ = nullptr;
    std::array<QPushButton*, 100> keys_{};
    QPushButton* switch_ = nullptr;
};
