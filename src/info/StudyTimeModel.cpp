#include "info/StudyTimeModel.h"

#include "info/StartFirstFound.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"
#include "program/UiHost.h"

namespace {

const QString kSection = QStringLiteral("StudyTime");
const QString kClockFormat = QStringLiteral("hh:mm");

// The date-and-time settings of the common desktops, in the order they are tried.
const QList<ProgramCandidate> kTimeSettings = {
    {QStringLiteral("gnome-control-center"), {QStringLiteral("datetime")}},
    {QStringLiteral("systemsettings"), {QStringLiteral("kcm_clock")}},
    {QStringLiteral("time-admin"), {}},
};

QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

StudyTimeModel::StudyTimeModel(ProgramState& state, UiHost& host, SettingsStore& settings)
    : state_(state), host_(host), settings_(settings) {}

void StudyTimeModel::load() {
    left_ = settings_.readNumber(kSection, QStringLiteral("Left"), 4035);
    top_ = settings_.readNumber(kSection, QStringLiteral("Top"), 2070);
    startTimeText_ = state_.StudyStartTime.toString(kClockFormat);
    nowText_ = host_.now().toString(kClockFormat);
}

void StudyTimeModel::tick() {
    const QDateTime now = host_.now();
    // Both ends are read to the second, as the clock shows them.
    qint64 elapsed = now.toSecsSinceEpoch() - state_.StudyStartTime.toSecsSinceEpoch();
    // A clock set back before the start shows no study time rather than a negative one.
    if (elapsed < 0) elapsed = 0;
    const qint64 hours = (elapsed / 3600) % 24;
    const qint64 minutes = (elapsed / 60) % 60;
    clockText_ = twoDigits(hours) + u':' + twoDigits(minutes);
    clockToolTip_ = QStringLiteral("学習時間 %1時間%2分").arg(hours).arg(minutes);
    nowText_ = now.toString(kClockFormat);
}

void StudyTimeModel::timeSettingClicked() {
    if (startFirstFound(host_, kTimeSettings)) return;
    MessageRequest request;
    request.text = QStringLiteral(
        "日付と時刻の設定を開けませんでした。\nデスクトップの設定から時計を合わせてください。");
    request.icon = MessageIcon::Information;
    host_.messageBox(request);
}
