#pragma once

#include <QWidget>
#include <array>

#include "views/AnswerField.h"

class AnswerWindowModel;
class MarkupPictureWidget;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTextEdit;

// frmAnswer: builds the controls of both layouts, forwards every event to the model and redraws
// from it. Close requests and Esc are ignored; the program hides it when a test stops.
// It is also the answer box the on-screen keyboard edits.
class AnswerWindow : public QWidget, public AnswerField {
    Q_OBJECT
  public:
    explicit AnswerWindow(AnswerWindowModel& model, QWidget* parent = nullptr);
    ~AnswerWindow() override;

    // Redraws everything from the model; the model asks for it after the test has changed it.
    void refresh();
    // The on-screen keyboard's Return: OK when OK can be pressed, as Return in the box.
    void keyboardReturn();

    bool takesKeyboard() const override;
    void commitComposition() override;
    QString text() const override;
    int caretPosition() const override;
    int selectionStart() const override;
    int selectionLength() const override;
    void setTextAndCaret(const QString& text, int caret) override;
    void setSelection(int anchor, int caret) override;

  signals:
    // The answer box changed, by typing or by the test (emptied for the next question).
    void answerBoxChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Held keys and keys inside the guard time never reach the controls.
    bool acceptsKey(const QObject& to, const QKeyEvent& key, bool held) const;
    bool keyPress(QObject* watched, QKeyEvent* key);
    void trackComposition(const QInputMethodEvent& event);
    void after();
    void readAnswerBox();
    void drawPictures();
    void applyFocus();

    AnswerWindowModel& model_;
    QPushButton* mkc_;
    QPushButton* chkc_;
    QPushButton* okc_;
    QPushButton* okc2_;
    std::array<QPushButton*, 2> judge_{};
    QTextEdit* answerBox_;
    QLabel* hantei_;
    MarkupPictureWidget* answerInfo_;
    std::array<QLabel*, 6> choiceLabels_{};
    std::array<MarkupPictureWidget*, 6> choices_{};
    QPushButton* resize_;
    // The composition the box shows, as its input-method events left it; empty when none.
    QString composing_;
    int commitsSeen_ = 0;
    int drawnAnswerInfo_ = -1;
    int drawnChoices_ = -1;
    int appliedFocus_ = 0;
    bool refreshing_ = false;
};
