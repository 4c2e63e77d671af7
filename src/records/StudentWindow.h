#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class StudentWindowModel;

// frmPlayer: the student window, drawn from its model.
class StudentWindow : public QDialog {
    Q_OBJECT
  public:
    StudentWindow(StudentWindowModel& model, QWidget* parent);

    // Esc and the window manager's close arrive here: both cancel through the model.
    void reject() override;

  private:
    void build();
    // Runs one event of the model, then shows what the model holds.
    template <typename Event>
    void handle(Event event);
    void refresh();

    StudentWindowModel& model_;
    QListWidget* list_ = nullptr;
    QPushButton* registerButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
