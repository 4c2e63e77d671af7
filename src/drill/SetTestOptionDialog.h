#pragma once

#include <QDialog>
#include <array>

#include "program/ModalWindow.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class SetTestOptionModel;

// SetTestOption: the test settings, drawn from its model. Created once and only hidden between
// showings, like its model.
class SetTestOptionDialog : public QDialog {
    Q_OBJECT
  public:
    SetTestOptionDialog(SetTestOptionModel& model, QWidget* parent);

    // One showing for the test driver: the showing steps, exec() until Start or Cancel;
    // LoadStatus then holds 1 or 0.
    void showSettings();
    // The same window as the driver's model receives it.
    ModalWindow<SetTestOptionModel> modalWindow();

    // Esc and the window's close act as Cancel.
    void reject() override;

  private:
    void redraw();
    void redrawKindList();
    void startClicked();

    SetTestOptionModel& model_;
    std::array<QCheckBox*, 6> impCheck_{};  // 1..5
    std::array<QLabel*, 6> impNL_{};        // 1..5
    QListWidget* kindList_ = nullptr;
    QLabel* lTei_ = nullptr;
    QScrollBar* scrTei_ = nullptr;
    QLabel* gaitoL_ = nullptr;
    QLabel* questionNL_ = nullptr;
    std::array<QRadioButton*, 9> qNumberO_{};
    QLabel* qNumberL_ = nullptr;
    QScrollBar* qNumberS_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
