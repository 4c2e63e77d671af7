#pragma once

#include <QWidget>

#include "program/QtOuterSize.h"

class MarkupPictureWidget;
class MarkupSurface;
class QuestionCardModel;

// frmDisplay: the question card. Not closable by the learner (close requests and Esc are
// ignored), shown without taking the focus, never in the task bar. Built after the model's
// load(), whose place and size it takes at once; it hands its drawing area to the model.
class QuestionCardWindow : public QWidget {
    Q_OBJECT
  public:
    explicit QuestionCardWindow(QuestionCardModel& model, QWidget* parent = nullptr);
    ~QuestionCardWindow() override;

    // The drawing area `Display`.
    MarkupPictureWidget* display() const { return display_; }
    MarkupSurface& surface();
    // Shows or hides the window as the model says, and refreshes the accessible description.
    void refresh();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void reportPlace();

    QuestionCardModel& model_;
    MarkupPictureWidget* display_ = nullptr;
    QtOuterSize outerSize_;
};
