#pragma once

#include <QString>

class UiHost;

// frmAbout's logic: the texts it shows and its two buttons. Built afresh at every opening.
class AboutBoxModel {
  public:
    explicit AboutBoxModel(UiHost& host);

    QString caption() const;
    QString title() const;
    QString versionText() const;
    QString description() const;  // four lines: maker, contact, contact continued, home page
    QString disclaimer() const;

    void sysInfoClicked();  // cmdSysInfo
    void okClicked();       // cmdOK, Enter and Esc

    // The window closes once this is set.
    bool closeRequested() const { return closeRequested_; }

  private:
    UiHost& host_;
    bool closeRequested_ = false;
};
