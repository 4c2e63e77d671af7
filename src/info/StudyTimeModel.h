#pragma once

#include <QString>

struct ProgramState;
class SettingsStore;
class UiHost;

// frmTime's logic: the elapsed study time since start-up, refreshed every 30 seconds,
// shown both here and in the main window's clock label.
class StudyTimeModel {
  public:
    StudyTimeModel(ProgramState& state, UiHost& host, SettingsStore& settings);

    void load();                // place from the store, start and current time texts
    void tick();                // the 30-second update
    void timeSettingClicked();  // cmdTimeSetting

    const QString& clockText() const { return clockText_; }        // "hh:mm"
    const QString& clockToolTip() const { return clockToolTip_; }  // "学習時間 1時間5分"
    const QString& startTimeText() const { return startTimeText_; }
    const QString& nowText() const { return nowText_; }
    double left() const { return left_; }
    double top() const { return top_; }

  private:
    ProgramState& state_;
    UiHost& host_;
    SettingsStore& settings_;
    QString clockText_ = QStringLiteral("00:00");
    QString clockToolTip_ = QStringLiteral("学習時間 0時間0分");
    QString startTimeText_;
    QString nowText_;
    double left_ = 4035;
    double top_ = 2070;
};
