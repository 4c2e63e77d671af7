#pragma once

#include <QPixmap>
#include <QWidget>

#include "views/QtMarkupSurface.h"

// A picture box that keeps its drawing: markup is drawn into its own pixmap (at the screen's
// pixel ratio) and every paint event copies from there, so the picture survives being covered
// or resized until someone clears it. A larger size keeps the old picture at the top left.
class MarkupPictureWidget : public QWidget {
    Q_OBJECT
  public:
    explicit MarkupPictureWidget(QWidget* parent = nullptr);

    // The surface DrawMarkup and the callers draw on.
    MarkupSurface& surface() { return surface_; }
    QtMarkupSurface& qtSurface() { return surface_; }

    // A new background starts an empty picture.
    void setBackColor(const QColor& color);
    // Resizes at once, picture included, even while hidden (Qt defers the resize event then),
    // so that a redraw right after sees the new width.
    void resizePicture(const QSize& size);
    // Empties the picture and returns to the top left.
    void clearPicture() { surface_.clear(); }
    // The kept picture as it stands, for tests and screenshots.
    QImage picture();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void makePixmap();

    QPixmap pixmap_;
    QtMarkupSurface surface_;
};
