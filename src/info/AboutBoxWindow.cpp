/*
 * Builds the fixed-size about dialog from its model's texts, placing labels, the two-part etched
 * separator and two buttons at twip positions converted to pixels. The OK button, Esc and the
 * close box all go through okClicked, which asks the model and ends the dialog with Accepted only
 * once the model has set its close request. The system-information button is handed straight to
 * the model, which starts a viewer or shows a message.
 */
#include "info/AboutBoxWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "info/AboutBoxModel.h"
#include "program/QtPlacement.h"
#include "program/Twips.h"

namespace {

// Client size in twips; setFixedSize with the converted values keeps the learner from resizing the
// dialog.
constexpr int kWidth = 5730;
constexpr int kHeight = 3555;

// Every text here is a white boxed label aligned to the top left and word-wrapped, so the
// multi-line description and disclaimer break at the box's width.
QLabel* addFramedLabel(QWidget* parent, const QString& name, const QRect& place,
                       const QString& text) {
    QLabel* label = placeBoxedLabel(parent, name, place, Qt::white, text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// One half of the etched separator: a plain line of the given colour and thickness running
// from `left` to `right` at height `top`.
void addLine(QWidget* parent, const QString& name, int left, int right, int top, int thickness,
             const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(thickness);
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText, colour);
    line->setPalette(p);
    // The width is the difference of the two converted ends, so each end lands where twipsToPixels
    // puts that twip coordinate; the thickness is used directly as pixels.
    line->setGeometry(twipsToPixels(left), twipsToPixels(top),
                      twipsToPixels(right) - twipsToPixels(left), thickness);
}

}  // namespace

AboutBoxWindow::AboutBoxWindow(AboutBoxModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));
    setWindowTitle(model_.caption());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setGeometry(twipsRect(240, 240, 540, 540));
    icon->setPixmap(QApplication::windowIcon().pixmap(icon->size()));
    icon->hide();

    addFramedLabel(this, QStringLiteral("lblTitle"), twipsRect(1050, 240, 3885, 480),
                   model_.title());
    QLabel* version = addFramedLabel(this, QStringLiteral("lblVersion"),
                                     twipsRect(1050, 780, 3885, 225), model_.versionText());
    // The designed height is less than a line of the fonts here; the line shows whole, still
    // above the description.
    version->resize(version->width(),
                    std::max(version->height(), version->heightForWidth(version->width())));
    addFramedLabel(this, QStringLiteral("lblDescription"), twipsRect(1050, 1140, 3885, 1170),
                   model_.description());
    // The grey one-pixel line sits 15 twips above and left of the two-pixel white one, which is
    // created after it and so lies over it, giving the etched look.
    addLine(this, QStringLiteral("Line1(1)"), 90, 5654, 2445, 1, QColor(128, 128, 128));
    addLine(this, QStringLiteral("Line1(0)"), 105, 5654, 2460, 2, Qt::white);
    addFramedLabel(this, QStringLiteral("lblDisclaimer"), twipsRect(255, 2625, 3870, 825),
                   model_.disclaimer());

    QPushButton* ok = placeButton(this, QStringLiteral("cmdOK"), twipsRect(4260, 2625, 1310, 345),
                                  QStringLiteral("&OK"));
    // Default, so Enter presses OK wherever the focus is in the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &AboutBoxWindow::okClicked);
    QPushButton* sysInfo =
        placeButton(this, QStringLiteral("cmdSysInfo"), twipsRect(4260, 3075, 1310, 345),
                    QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
    connect(sysInfo, &QPushButton::clicked, this, [this] { model_.sysInfoClicked(); });
}

void AboutBoxWindow::reject() { okClicked(); }

void AboutBoxWindow::okClicked() {
    model_.okClicked();
    // The flag is read back rather than assumed, so the dialog stays open for as long as the model
    // leaves it unset.
    if (model_.closeRequested()) done(QDialog::Accepted);
}
