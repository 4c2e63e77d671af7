/*
 * Builds controls at fixed rectangles, colours them, and turns stored places in twips into pixel
 * rectangles kept on a screen. The rectangle version of placeOnScreen does the clamping. The point
 * version and keepOnScreen both pass through it, and keepOnScreen writes back only when the result
 * differs.
 */
#include "program/QtPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "program/Twips.h"

namespace {

// Far beyond any screen, yet no sum of two such values overflows an int.
constexpr double kFar = 1e7;

int pixels(double twips, double low) {
    const double p = twips / kTwipsPerPixel;
    // Also catches values below the floor: a width of -5 twips becomes 0 pixels.
    if (!(p >= low)) return static_cast<int>(low);  // NaN too
    // Capped at kFar, so that a huge stored value still fits an int.
    return static_cast<int>(std::lround(std::min(p, kFar)));
}

}  // namespace

QLabel* placeLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QLabel* placeBoxedLabel(QWidget* parent, const QString& name, const QRect& place,
                        const QColor& background, const QString& text) {
    QLabel* label = placeLabel(parent, name, place, text);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColours(label, background);
    return label;
}

QPushButton* placeButton(QWidget* parent, const QString& name, const QRect& place,
                         const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QColor rgbColour(uint32_t rgb) {
    // Takes the high, middle and low bytes: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
    return QColor::fromRgb(static_cast<int>((rgb >> 16) & 0xFF),
                           static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
}

void setColours(QWidget* widget, const QColor& background, const QColor& text) {
    // Without automatic fill, the palette's Window colour wouldn't be painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    widget->setPalette(p);
}

QRect placeOnScreen(const WindowPlace& place) {
    QRect rect(pixels(place.Left, -kFar), pixels(place.Top, -kFar), pixels(place.Width, 0),
               pixels(place.Height, 0));
    const QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, the rectangle is returned in pixels without clamping.
    if (!screen) return rect;
    const QRect area = screen->availableGeometry();
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    // The width was already capped at the area's width, so the clamp's range is never empty. In a
    // 1920-pixel area starting at 0, an 800-pixel window at left 1500 moves to 1120.
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
    return rect;
}

QPoint placeOnScreen(double left, double top, const QSize& size) {
    return placeOnScreen(
               WindowPlace{left, top, pixelsToTwips(size.width()), pixelsToTwips(size.height())})
        .topLeft();
}

void keepOnScreen(double& left, double& top, double& width, double& height) {
    const QRect kept = placeOnScreen(WindowPlace{left, top, width, height});
    // When nothing had to move or shrink, the twips are left as they were, so that round-tripping
    // through pixels doesn't alter them.
    if (kept ==
        QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)))
        return;
    left = pixelsToTwips(kept.x());
    top = pixelsToTwips(kept.y());
    width = pixelsToTwips(kept.width());
    height = pixelsToTwips(kept.height());
}
