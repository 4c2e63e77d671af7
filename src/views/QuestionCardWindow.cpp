/*
 * Shows the question card as a tool window that holds one markup picture and mirrors a
 * QuestionCardModel. The constructor applies the model's stored place, hands the picture's surface
 * to the model and subscribes to its changes. Once the window has been shown, move and resize
 * events report the outer frame back in twips. A resize also resizes the picture before the model
 * asks its owner to redraw.
 */
#include "views/QuestionCardWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include "program/QtPlacement.h"
#include "program/Twips.h"
#include "views/MarkupPictureWidget.h"
#include "views/QuestionCardModel.h"

QuestionCardWindow::QuestionCardWindow(QuestionCardModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(model_.caption());
    setAccessibleName(model_.accessibleName());
    // A tool window stays out of the task bar; no close, minimise or maximise buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The learner keeps typing in the answer window while the card appears.
    setAttribute(Qt::WA_ShowWithoutActivating);

    display_ = new MarkupPictureWidget(this);
    display_->setObjectName(QStringLiteral("Display"));
    display_->setToolTip(model_.displayToolTip());
    display_->setAccessibleName(model_.displayToolTip());
    display_->setBackColor(Qt::white);
    display_->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(12);
    display_->qtSurface().setFont(font);

    // The picture is sized after the stored place is applied, so it matches the window from the
    // start.
    outerSize_.apply(*this, {model_.left(), model_.top(), model_.width(), model_.height()});
    display_->resizePicture(size());

    model_.attachSurface(&display_->surface());
    model_.changed = [this] { refresh(); };
    // Applies the model's starting visibility and description at once.
    refresh();
}

// Clears the callback and the surface, so the model cannot reach this widget after it is
// destroyed.
QuestionCardWindow::~QuestionCardWindow() {
    model_.changed = nullptr;
    model_.attachSurface(nullptr);
}

MarkupSurface& QuestionCardWindow::surface() { return display_->surface(); }

void QuestionCardWindow::refresh() {
    display_->setAccessibleDescription(model_.displayDescription());
    // setVisible runs only when the two states differ, so no needless show or hide happens.
    if (model_.visible() != isVisible()) setVisible(model_.visible());
}

void QuestionCardWindow::closeEvent(QCloseEvent* event) {
    // Window managers offer a close button whatever the hints say; only the owner hides it.
    event->ignore();
}

void QuestionCardWindow::keyPressEvent(QKeyEvent* event) {
    // Esc is accepted and dropped here, so it never reaches the parent.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QuestionCardWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    outerSize_.shown(*this);
}

void QuestionCardWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    outerSize_.changed(*this);
    reportPlace();
}

void QuestionCardWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The picture is resized before model_.resized(), whose reprint draws on it at the new size.
    display_->resizePicture(size());
    outerSize_.changed(*this);
    reportPlace();
    // The model gets the widget's inner size, while reportPlace sends the outer frame.
    model_.resized(pixelsToTwips(width()), pixelsToTwips(height()));
}

void QuestionCardWindow::reportPlace() {
    // Before the first showing the place is still the stored one.
    if (!outerSize_.isShown()) return;
    const QRect outer = frameGeometry();
    model_.placeChanged(pixelsToTwips(outer.x()), pixelsToTwips(outer.y()),
                        pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));
}
