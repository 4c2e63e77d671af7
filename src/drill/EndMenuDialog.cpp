#include "drill/EndMenuDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "program/QtPlacement.h"
#include "program/Twips.h"
#include "drill/EndMenuModel.h"

EndMenuDialog::EndMenuDialog(EndMenuModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("EndMenuF"));
    setWindowTitle(EndMenuModel::caption());
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(twipsToPixels(4545), twipsToPixels(2850));
    move(twipsToPixels(1650), twipsToPixels(1305));

    comment_ = placeBoxedLabel(this, QStringLiteral("Label1"), twipsRect(60, 60, 4335, 795),
                               Qt::white, model_.Label1());
    comment_->setWordWrap(true);
    comment_->setAccessibleName(QStringLiteral("講評"));
    comment_->setAccessibleDescription(model_.Label1());

    const int tops[] = {900, 1260, 1620, 1980, 0, 2340};
    for (int index : EndMenuModel::kButtons) {
        const QString text = EndMenuModel::buttonCaption(index);
        QPushButton* b = placeButton(this, QStringLiteral("Command1(%1)").arg(index),
                                     twipsRect(60, tops[index], 4335, 375), text);
        b->setAccessibleName(text);
        b->setEnabled(model_.enabled(index));
        b->setDefault(index == model_.defaultButton());
        connect(b, &QPushButton::clicked, this, [this, index] {
            model_.click(index);
            if (model_.closed()) accept();
        });
        buttons_[index] = b;
    }
}

void EndMenuDialog::run(EndMenuModel& model, QWidget* parent) {
    EndMenuDialog dialog(model, parent);
    dialog.exec();
}

void EndMenuDialog::reject() {
    model_.cancel();
    QDialog::reject();
}

void EndMenuDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const int focus = model_.focusButton();
    if (focus >= 0) buttons_[focus]->setFocus();
}
