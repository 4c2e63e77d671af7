#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>

#include "program/WindowPlace.h"

class QLabel;
class QPushButton;
class QWidget;

// Controls placed where the windows' layout tables put them, named as those tables name them.

QLabel* placeLabel(QWidget* parent, const QString& name, const QRect& place,
                   const QString& text = {});
// A label with a single border and its own background.
QLabel* placeBoxedLabel(QWidget* parent, const QString& name, const QRect& place,
                        const QColor& background = Qt::white, const QString& text = {});
QPushButton* placeButton(QWidget* parent, const QString& name, const QRect& place,
                         const QString& text);
void setColours(QWidget* widget, const QColor& background, const QColor& text = Qt::black);
// A colour the models keep as 0xRRGGBB.
QColor rgbColour(uint32_t rgb);

// A stored outer place (twips) in pixels, kept within the available area of the screen its top
// left corner is on (the primary screen when it is on none): no larger than that area, and moved
// inside it. A damaged or foreign settings store can then neither put a window out of sight nor
// make it so large that drawing it takes gigabytes.
QRect placeOnScreen(const WindowPlace& place);
// The same for a window whose size is its own: where its top left corner goes.
QPoint placeOnScreen(double left, double top, const QSize& size);
// The same on a place that a model keeps (twips): changed only where it leaves the screen.
void keepOnScreen(double& left, double& top, double& width, double& height);
