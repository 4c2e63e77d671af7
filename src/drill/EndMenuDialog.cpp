/*
 * Builds the end-of-pass menu over an EndMenuModel: a comment label and five buttons whose clicks
 * go to the model. The dialog closes once the model reports closed. Esc and the close box go
 * through reject() to the model's cancel. showEvent starts the model's key guard and sets the
 * focus, and a key filter asks the model whether each key press may act.
 */
#include "drill/EndMenuDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "drill/EndMenuModel.h"
#include "program/QtKeyFilter.h"
#include "program/QtPlacement.h"
#include "program/Twips.h"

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

    // Indexed by button number; slot 4 is never read, since kButtons has no 4.
    const int tops[] = {900, 1260, 1620, 1980, 0, 2340};
    for (int index : EndMenuModel::kButtons) {
        const QString text = EndMenuModel::buttonCaption(index);
        QPushButton* b = placeButton(this, QStringLiteral("Command1(%1)").arg(index),
                                     twipsRect(60, tops[index], 4335, 375), text);
        b->setAccessibleName(text);
        b->setEnabled(model_.enabled(index));
        // Enter presses the focused button; the default answers it elsewhere.
        b->setAutoDefault(true);
        b->setDefault(index == model_.defaultButton());
        connect(b, &QPushButton::clicked, this, [this, index] {
            model_.click(index);
            // accept() only once the model has recorded the choice; a click the model ignores
            // leaves the dialog open.
            if (model_.closed()) accept();
        });
        buttons_[index] = b;
    }
    filterKeys(this, [this](const QObject&, const QKeyEvent&, bool held) {
        return model_.acceptsKey(held);
    });
}

void EndMenuDialog::run(EndMenuModel& model, QWidget* parent) {
    EndMenuDialog dialog(model, parent);
    dialog.exec();
}

void EndMenuDialog::reject() {
    // Cancel comes first, so the model's result is 5 before the dialog closes, unless a button was
    // already chosen.
    model_.cancel();
    QDialog::reject();
}

void EndMenuDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The guard restarts on every showing, so the key that ended the pass cannot choose on the
    // menu.
    model_.shown();
    const int focus = model_.focusButton();
    // -1 leaves the focus to the tab order.
    if (focus >= 0) buttons_[focus]->setFocus();
}
