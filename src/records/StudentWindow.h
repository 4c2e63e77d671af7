#pragma once

#include <QDialog>

class StudentWindowModel;

// frmPlayer: the student window, drawn from its model.
class StudentWindow : public QDialog {
    Q_OBJECT
public:
    StudentWindow(StudentWindowModel& model, QWidget* parent);
};
