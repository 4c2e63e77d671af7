#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>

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
