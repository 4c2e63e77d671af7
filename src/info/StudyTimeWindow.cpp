/*
 * Builds the study-time tool window: label pairs for the start time, the current time and the
 * elapsed study time, plus an OK button and a clock-setting button, placed from the model's stored
 * position. A 30-second timer asks the model to tick, copies its texts into the labels, then emits
 * ticked so the main window can redraw its own clock. Closing only hides the window, so the timer
 * keeps running.
 */
#include "info/StudyTimeWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "info/StudyTimeModel.h"
#include "program/QtPlacement.h"
#include "program/Twips.h"

namespace {

// No design size is recorded for this window: the controls plus a small margin.
constexpr int kClientWidth = 3945;
constexpr int kClientHeight = 1755;
// The first tick comes one interval after construction; until then the labels show what load() and
// the model's initial texts left.
constexpr int kTickMs = 30000;

}  // namespace

StudyTimeWindow::StudyTimeWindow(StudyTimeModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("frmTime"));
    setWindowTitle(QStringLiteral("学習時間"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    placeLabel(this, QStringLiteral("Label1"), twipsRect(60, 240, 2535, 255),
               QStringLiteral("Mnemoraを起動した時刻"));
    startTime_ = placeBoxedLabel(this, QStringLiteral("lblStartTime"),
                                 twipsRect(2700, 240, 1155, 255), Qt::white);
    placeLabel(this, QStringLiteral("Label2"), twipsRect(60, 600, 2535, 255),
               QStringLiteral("現在の時刻"));
    nowTime_ = placeBoxedLabel(this, QStringLiteral("lblNowTime"), twipsRect(2700, 600, 1155, 255),
                               Qt::white);
    placeLabel(this, QStringLiteral("Label3"), twipsRect(60, 960, 2535, 255),
               QStringLiteral("経過時間(学習時間)"));
    studyTime_ = placeBoxedLabel(this, QStringLiteral("lblStudyTime"),
                                 twipsRect(2700, 960, 1155, 255), QColor(255, 255, 128));

    QPushButton* ok = placeButton(this, QStringLiteral("cmdOK"), twipsRect(480, 1320, 975, 315),
                                  QStringLiteral("&OK"));
    // Outside a dialog there is no default button: Enter presses the focused button, and the
    // focus starts on OK.
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    QPushButton* timeSetting =
        placeButton(this, QStringLiteral("cmdTimeSetting"), twipsRect(1800, 1320, 1575, 315),
                    QStringLiteral("時計合わせ"));
    timeSetting->setAutoDefault(true);
    connect(timeSetting, &QPushButton::clicked, this, [this] { model_.timeSettingClicked(); });

    // Moved only after the fixed size is set, since placeOnScreen works from the window's frame
    // size.
    move(placeOnScreen(model_.left(), model_.top(), frameGeometry().size()));
    refresh();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &StudyTimeWindow::onTimer);
    timer_->start();
}

void StudyTimeWindow::showWindow() {
    show();
    raise();
    activateWindow();
}

void StudyTimeWindow::closeEvent(QCloseEvent* event) {
    // The window and its timer live until the program ends.
    event->ignore();
    hide();
}

void StudyTimeWindow::onTimer() {
    model_.tick();
    refresh();
    // Emitted after refresh, so a slot that reads the model sees the same texts this window shows.
    emit ticked();
}

// All four texts are copied each time, so the start time set by load() appears too, although
// tick() never changes it.
void StudyTimeWindow::refresh() {
    startTime_->setText(model_.startTimeText());
    nowTime_->setText(model_.nowText());
    studyTime_->setText(model_.clockText());
    studyTime_->setToolTip(model_.clockToolTip());
}
