#pragma once

#include <QDialog>

class AboutBoxModel;

// frmAbout: the about box, drawn from its model.
class AboutBoxWindow : public QDialog {
    Q_OBJECT
  public:
    AboutBoxWindow(AboutBoxModel& model, QWidget* parent);

    // Esc and the close box act as the OK button.
    void reject() override;

  private:
    void okClicked();

    AboutBoxModel& model_;
};
