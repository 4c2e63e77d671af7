/*
 * Draws markup text onto a Qt paint device, keeping the pen position in twips while it paints and
 * measures in the device's logical pixels. A painter is opened lazily on the first drawing step
 * and stays open until end(), setDevice() or destruction. Each font change rebuilds the metrics on
 * the current device and recomputes a downward shift for glyphs that rise above the ascent. Each
 * step that paints calls the changed callback afterwards. Without a device, print() and newLine()
 * still move the position, so text can be laid out and measured with nothing drawn.
 */
#include "views/QtMarkupSurface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "program/Twips.h"

namespace {

// Beyond this a painter spends seconds laying out one glyph.
constexpr double kLargestPoints = 1638;

// Accepts a family that the font database lists, or one it reaches through any of Qt's substitutes
// for that name; an empty name is rejected at once.
bool knownFamily(const QString& name) {
    if (name.isEmpty()) return false;
    if (QFontDatabase::hasFamily(name)) return true;
    const QStringList substitutes = QFont::substitutes(name);
    for (const QString& substitute : substitutes)
        if (QFontDatabase::hasFamily(substitute)) return true;
    return false;
}

}  // namespace

// Building the metrics here is required, because every measuring method dereferences metrics_
// without a check.
QtMarkupSurface::QtMarkupSurface(QPaintDevice* device) : device_(device) { fontChanged(); }

QtMarkupSurface::~QtMarkupSurface() { end(); }

// The open painter is tied to the old device, so it is ended before the pointer changes; the
// metrics are then rebuilt for the new device's resolution.
void QtMarkupSurface::setDevice(QPaintDevice* device) {
    end();
    device_ = device;
    fontChanged();
}

void QtMarkupSurface::end() {
    if (painter_) painter_->end();
    painter_.reset();
}

// A new QPainter starts with the device's default font, so the surface's font is set explicitly.
QPainter& QtMarkupSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(device_);
        painter_->setFont(font_);
    }
    return *painter_;
}

double QtMarkupSurface::Width() const {
    if (!device_) return 0;
    // The device reports physical pixels, and dividing by the pixel ratio gives logical pixels.
    // For example, an image 800 pixels wide at ratio 2 is 400 logical pixels, which are then
    // converted to twips.
    return pixelsToTwips(1) * device_->width() / device_->devicePixelRatioF();
}

double QtMarkupSurface::TextWidth(const QString& text) const {
    return metrics_->horizontalAdvance(text) * kTwipsPerPixel;
}

void QtMarkupSurface::print(const QString& text) {
    // The advance is measured before the device check, so the position moves even when nothing is
    // drawn.
    const double width = metrics_->horizontalAdvance(text);
    if (device_) {
        QPainter& p = painter();
        const double left = x_ / kTwipsPerPixel;
        const double top = y_ / kTwipsPerPixel;
        // Transparent text leaves the existing pixels alone; otherwise a box one line high and as
        // wide as the text is filled first.
        if (!transparent_) p.fillRect(QRectF(left, top, width, metrics_->height()), background_);
        p.setPen(foreground_);
        // drawText takes the baseline, so the line's top plus the ascent is used, pushed down by
        // overshoot_ so that tall glyphs stay inside.
        p.drawText(QPointF(left, top + metrics_->ascent() + overshoot_), text);
        notify();
    }
    x_ += width * kTwipsPerPixel;
}

void QtMarkupSurface::newLine() {
    x_ = 0;
    y_ += metrics_->height() * kTwipsPerPixel;
}

void QtMarkupSurface::clear() {
    x_ = 0;
    y_ = 0;
    if (!device_) return;
    QPainter& p = painter();
    p.save();
    // Source mode writes background_ with its alpha instead of blending it over the old pixels;
    // save and restore keep that mode from applying to later text.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(0, 0, device_->width(), device_->height()), background_);
    p.restore();
    notify();
}

void QtMarkupSurface::setForeColor(MarkupColor color) {
    foreground_ = QColor(color.red, color.green, color.blue);
}

void QtMarkupSurface::setFontName(const QString& name) {
    // An unknown family is ignored, so the current font is kept instead of letting Qt fall back to
    // some other family.
    if (!knownFamily(name)) return;
    font_.setFamily(name);
    fontChanged();
}

void QtMarkupSurface::setFontSize(double points) {
    // The range test is written negated, so NaN, which fails both comparisons, is refused along
    // with zero, negatives and sizes past kLargestPoints; the font keeps its old size.
    if (!(points > 0 && points <= kLargestPoints)) return;
    font_.setPointSizeF(points);
    fontChanged();
}

void QtMarkupSurface::setFontBold(bool on) {
    font_.setBold(on);
    fontChanged();
}

void QtMarkupSurface::setFontItalic(bool on) {
    font_.setItalic(on);
    fontChanged();
}

void QtMarkupSurface::setFontUnderline(bool on) {
    font_.setUnderline(on);
    fontChanged();
}

void QtMarkupSurface::setFontStrikethru(bool on) {
    font_.setStrikeOut(on);
    fontChanged();
}

void QtMarkupSurface::setFont(const QFont& font) {
    font_ = font;
    fontChanged();
}

void QtMarkupSurface::fontChanged() {
    // Measured on the device painted on, so that widths match the drawing exactly.
    metrics_ = device_ ? std::make_unique<QFontMetricsF>(font_, device_)
                       : std::make_unique<QFontMetricsF>(font_);
    // Japanese fonts draw accented capitals and bars above their stated ascent: text drops until
    // a pixel stays free above the tallest glyph, so that a first line is not cut at the top.
    const double top = -metrics_->tightBoundingRect(QStringLiteral("【】「」ÅÉ|")).top();
    // top is how far the tallest sample glyph reaches above the baseline. With ascent 14 and top
    // 15.3 the shift is ceil(2.3) = 3 pixels; a font whose glyphs stay a pixel below its ascent
    // gets 0.
    overshoot_ = std::max(0.0, std::ceil(top + 1 - metrics_->ascent()));
    // Without this, an open painter would keep drawing with the old font.
    if (painter_) painter_->setFont(font_);
}

void QtMarkupSurface::notify() {
    if (changed) changed();
}
