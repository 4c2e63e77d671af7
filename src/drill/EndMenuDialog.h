#pragma once

#include <QDialog>
#include <map>

class EndMenuModel;
class QLabel;
class QPushButton;

// EndMenuF: the end-of-pass menu, built afresh for each showing. Esc and the window's close
// choose "初期画面に戻る".
class EndMenuDialog : public QDialog {
    Q_OBJECT
  public:
    explicit EndMenuDialog(EndMenuModel& model, QWidget* parent = nullptr);

    // Runs the dialog on `model` until a button closes it.
    static void run(EndMenuModel& model, QWidget* parent);

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    EndMenuModel& model_;
    QLabel* comment_;
    std::map<int, QPushButton*> buttons_;
};
