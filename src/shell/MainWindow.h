#pragma once

#include <QMainWindow>

class MainWindowModel;
class QAction;
class QLabel;

// frmMnrw: menus and the status panel. Forwards every event to the model and
// redraws from it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowModel& model, QWidget* parent = nullptr);

    void refresh();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption, int key = 0);
    void buildMenus();
    void buildPanel();

    MainWindowModel& model_;
    QAction* readStart_ = nullptr;
    QAction* start_ = nullptr;
    QAction* read_ = nullptr;
    QAction* quit_ = nullptr;
    QAction* markin_ = nullptr;
    QAction* showAllQList_ = nullptr;
    QLabel* studentName_ = nullptr;
    QLabel* helpLine_ = nullptr;
};
