#pragma once

#include <QHash>
#include <QMainWindow>
#include <QUrl>
#include <functional>

class MainWindowModel;
struct QuitPlaces;
class StudyTimeModel;
class StudyTimeWindow;
class QAction;
class QFrame;
class QLabel;

// frmMnrw: menus and the status panel. Forwards every event to the model and
// redraws from it.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(MainWindowModel& model, StudyTimeModel& clock, StudyTimeWindow& timeWindow,
               QWidget* parent = nullptr);

    void refresh();
    // The desktop session is ending: save without asking.
    void saveForSessionEnd();
    // A quit signal arrived: save as a session end does, then end the program with status 0.
    void quitOnSignal();
    // Another copy handed over its command line: come forward with the launcher's token and
    // open `files` exactly as a drop on this window does (none: only come forward).
    void openHandedOver(const QList<QUrl>& files, const QString& activationToken);

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption, int key = 0);
    void onMenu(QAction* action, const std::function<void()>& handler);
    void buildMenus();
    void buildPanel();
    void buildTestPanel(QWidget* panel);
    QuitPlaces currentPlaces() const;

    MainWindowModel& model_;
    StudyTimeModel& clock_;
    StudyTimeWindow& timeWindow_;
    QAction* readStart_ = nullptr;
    QAction* start_ = nullptr;
    QAction* read_ = nullptr;
    QAction* quit_ = nullptr;
    QAction* markin_ = nullptr;
    QAction* showAllQList_ = nullptr;
    QAction* showProgress_ = nullptr;
    QHash<QString, QLabel*> valueLabels_;  // the test panel's value labels by name
    QFrame* corS_ = nullptr;
    QFrame* touS_ = nullptr;
    QLabel* studentName_ = nullptr;
    QLabel* helpLine_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    QList<QWidget*> testPanel_;
};
