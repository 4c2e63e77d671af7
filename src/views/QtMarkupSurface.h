#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <functional>
#include <memory>

#include "views/MarkupSurface.h"

class QPainter;
class QPaintDevice;

// A markup surface on a QImage or QPixmap. Positions are twips of the device's logical pixels.
// One painter stays open between steps, so call end() before the device is read or replaced.
class QtMarkupSurface : public MarkupSurface {
  public:
    explicit QtMarkupSurface(QPaintDevice* device = nullptr);
    ~QtMarkupSurface() override;
    QtMarkupSurface(const QtMarkupSurface&) = delete;
    QtMarkupSurface& operator=(const QtMarkupSurface&) = delete;

    // Draws on another device from now on; the position and the text state stay.
    void setDevice(QPaintDevice* device);
    // Finishes the open painter, if any.
    void end();

    double CurrentX() const override { return x_; }
    double CurrentY() const { return y_; }
    double Width() const override;
    double TextWidth(const QString& text) const override;

    void print(const QString& text) override;
    void newLine() override;
    void clear() override;

    void setForeColor(MarkupColor color) override;
    void setFontName(const QString& name) override;
    void setFontSize(double points) override;

    bool FontBold() const override { return font_.bold(); }
    void setFontBold(bool on) override;
    bool FontItalic() const override { return font_.italic(); }
    void setFontItalic(bool on) override;
    bool FontUnderline() const override { return font_.underline(); }
    void setFontUnderline(bool on) override;
    bool FontStrikethru() const override { return font_.strikeOut(); }
    void setFontStrikethru(bool on) override;
    bool FontTransparent() const override { return transparent_; }
    void setFontTransparent(bool on) override { transparent_ = on; }

    // Also what the host window shows while nothing is drawn.
    void setBackColor(const QColor& color) { background_ = color; }
    QColor backColor() const { return background_; }
    void setForeColor(const QColor& color) { foreground_ = color; }
    QColor foreColor() const { return foreground_; }
    void setFont(const QFont& font);
    const QFont& font() const { return font_; }

    // Called after every step that changed the picture.
    std::function<void()> changed;

  private:
    QPainter& painter();
    void fontChanged();
    void notify();

    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_;
    double overshoot_ = 0;  // pixels the font's tallest glyphs stand above its ascent
    QColor foreground_ = Qt::black;
    QColor background_ = Qt::white;
    bool transparent_ = true;
    double x_ = 0;
    double y_ = 0;
};
