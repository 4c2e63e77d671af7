#pragma once

#include <QWidget>
#include <functional>

class QBarCategoryAxis;
class QChart;
class QChartView;
class QRadioButton;
class QStackedBarSeries;
class QTableWidget;
class QValueAxis;
class StudyProgressModel;
struct WindowPlace;

// 学習状況 (frmProgress): the stacked bar chart and its table. Not modal; redraws when its
// model says a figure changed, and closing it deletes it.
class StudyProgressWindow : public QWidget {
    Q_OBJECT
  public:
    StudyProgressWindow(StudyProgressModel& model, QWidget* owner);
    ~StudyProgressWindow() override;

    // What the main window's menu calls: shows the one window on `model`, or brings the open
    // one forward.
    static std::function<void(StudyProgressModel&)> opener(QWidget* owner);

    // Asks where to save the picture, starting at a path with a filter; "" when cancelled.
    // The standard save dialog unless a test scripts it.
    std::function<QString(const QString& path, const QString& filter)> askSaveFileName;

    // The chart as PNG bytes, as 画像として保存 writes them.
    QByteArray chartPng() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void redraw();
    void saveImage();
    WindowPlace currentPlace() const;

    StudyProgressModel& model_;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    QStackedBarSeries* series_ = nullptr;
    QBarCategoryAxis* levelAxis_ = nullptr;
    QValueAxis* countAxis_ = nullptr;
    QTableWidget* table_ = nullptr;
    QRadioButton* byKind_ = nullptr;
    QRadioButton* byImp_ = nullptr;
};
