#pragma once

#include <QWidget>

class StudyTimeModel;
class QLabel;
class QTimer;

// frmTime: loaded hidden at start-up; its timer keeps running while it is hidden.
// Built after the model's load(), whose place and texts it shows at once.
class StudyTimeWindow : public QWidget {
    Q_OBJECT
  public:
    StudyTimeWindow(StudyTimeModel& model, QWidget* parent = nullptr);

    // Shows the window, or brings it to the front when it is already open.
    void showWindow();

  signals:
    // After each tick, so the main window redraws its clock label.
    void ticked();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void onTimer();
    void refresh();

    StudyTimeModel& model_;
    QLabel* startTime_ = nullptr;
    QLabel* nowTime_ = nullptr;
    QLabel* studyTime_ = nullptr;
    QTimer* timer_ = nullptr;
};
