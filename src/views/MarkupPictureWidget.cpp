#include "views/MarkupPictureWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

MarkupPictureWidget::MarkupPictureWidget(QWidget* parent) : QWidget(parent) {
    // Every pixel comes from the pixmap: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.setForeColor(palette().color(QPalette::WindowText));
    surface_.setFont(font());
    surface_.changed = [this] { update(); };
    makePixmap();
}

void MarkupPictureWidget::setBackColor(const QColor& color) {
    surface_.setBackColor(color);
    surface_.clear();
}

void MarkupPictureWidget::resizePicture(const QSize& size) {
    resize(size);
    makePixmap();
}

QImage MarkupPictureWidget::picture() {
    surface_.end();
    return pixmap_.toImage();
}

void MarkupPictureWidget::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another pixel ratio: keep the picture, sharp again at the next redraw.
    if (pixmap_.devicePixelRatioF() != devicePixelRatioF()) makePixmap();
    surface_.end();
    QPainter painter(this);
    painter.fillRect(event->rect(), surface_.backColor());
    painter.drawPixmap(0, 0, pixmap_);
}

void MarkupPictureWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    makePixmap();
}

void MarkupPictureWidget::makePixmap() {
    surface_.end();
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size().expandedTo(QSize(1, 1)) * ratio;
    if (!pixmap_.isNull() && pixmap_.size() == size && pixmap_.devicePixelRatioF() == ratio) return;
    QPixmap next(size);
    next.setDevicePixelRatio(ratio);
    next.fill(surface_.backColor());
    if (!pixmap_.isNull()) {
        // The picture stays as drawn until someone clears it; a smaller size crops it.
        QPainter painter(&next);
        painter.drawPixmap(0, 0, pixmap_);
    }
    pixmap_ = std::move(next);
    surface_.setDevice(&pixmap_);
}
