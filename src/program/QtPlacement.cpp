#include "program/QtPlacement.h"

#include <QLabel>
#include <QPushButton>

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
    return QColor::fromRgb(static_cast<int>((rgb >> 16) & 0xFF),
                           static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
}

void setColours(QWidget* widget, const QColor& background, const QColor& text) {
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    widget->setPalette(p);
}
