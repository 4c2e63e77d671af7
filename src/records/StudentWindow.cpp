/*
 * Draws the student-choosing dialog from a StudentWindowModel and passes each widget event to it.
 * Every event goes through handle, which calls one model method and then refresh, so the list, the
 * button states and the closing of the dialog follow the model, not the widgets. refresh rebuilds
 * and reselects the list under a signal blocker, so its own changes never come back as new
 * selection events. Places and sizes are given in twips and converted to pixels.
 */
#include "records/StudentWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "program/QtPlacement.h"
#include "program/Twips.h"
#include "records/StudentWindowModel.h"

namespace {

// The four command buttons share their left edge and size and differ only in top; the object name
// carries the index, as in Command1(2).
QPushButton* placeCommand(QWidget* parent, int index, const QString& caption, int top) {
    return placeButton(parent, QStringLiteral("Command1(%1)").arg(index),
                       twipsRect(3000, top, 1335, 375), caption);
}

}  // namespace

StudentWindow::StudentWindow(StudentWindowModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QStringLiteral("スチューデントの選択"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window manager draws its frame outside: the controls keep their places and margins.
    setFixedSize(twipsToPixels(4410), twipsToPixels(3030));
    move(twipsToPixels(1050), twipsToPixels(1350));
    // build must run before refresh, which uses the list and button pointers that build sets.
    build();
    refresh();
}

void StudentWindow::build() {
    QLabel* label = placeLabel(this, QStringLiteral("Label1"), twipsRect(120, 60, 2175, 255),
                               QStringLiteral("スチューデント(&S):"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(twipsRect(120, 360, 2835, 2400));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    // The label's &S mnemonic moves focus to the list.
    label->setBuddy(list_);

    registerButton_ = placeCommand(this, 0, QStringLiteral("新規登録(&N)"), 960);
    deleteButton_ = placeCommand(this, 1, QStringLiteral("削除(&D)"), 1380);
    okButton_ = placeCommand(this, 2, QStringLiteral("OK(&O)"), 2100);
    QPushButton* cancelButton = placeCommand(this, 3, QStringLiteral("ｷｬﾝｾﾙ(&C)"), 2520);
    okButton_->setDefault(true);

    // Selection, not the current row, is the learner's choice: focus alone must not pick a name.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // An emptied selection (Ctrl+click) is still passed on; the model keeps its row, and the
        // refresh that follows selects that row again.
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        if (chosen.isEmpty()) {
            handle([this] { model_.listSelectionCleared(); });
            return;
        }
        // With single selection, the first selected item is the only one.
        const int row = list_->row(chosen.first());
        handle([this, row] { model_.listClicked(row); });
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        handle([this, row] { model_.listDoubleClicked(row); });
    });
    connect(registerButton_, &QPushButton::clicked, this,
            [this] { handle([this] { model_.registerClicked(); }); });
    connect(deleteButton_, &QPushButton::clicked, this,
            [this] { handle([this] { model_.deleteClicked(); }); });
    connect(okButton_, &QPushButton::clicked, this,
            [this] { handle([this] { model_.okClicked(); }); });
    connect(cancelButton, &QPushButton::clicked, this,
            [this] { handle([this] { model_.cancelClicked(); }); });
}

void StudentWindow::reject() {
    handle([this] { model_.cancelClicked(); });
}

template <typename Event>
void StudentWindow::handle(Event event) {
    event();
    refresh();
}

void StudentWindow::refresh() {
    {
        // Blocking the list's signals keeps the clear, addItems and setCurrentRow calls below from
        // raising itemSelectionChanged and calling back into the model while it is being drawn.
        const QSignalBlocker blocker(list_);
        QStringList shown;
        for (int i = 0; i < list_->count(); ++i) shown << list_->item(i)->text();
        // Rebuilding only on a change keeps the scroll position while the learner picks.
        if (shown != model_.names()) {
            list_->clear();
            list_->addItems(model_.names());
        }
        // A model row of -1 clears both the selection and the current row, so no item looks
        // chosen.
        if (model_.selectedRow() >= 0) {
            list_->setCurrentRow(model_.selectedRow(), QItemSelectionModel::ClearAndSelect);
        } else {
            list_->clearSelection();
            list_->setCurrentRow(-1);
        }
    }
    registerButton_->setEnabled(model_.registerEnabled());
    deleteButton_->setEnabled(model_.deleteEnabled());
    okButton_->setEnabled(model_.okEnabled());
    // done ends the modal loop; the result is Accepted only when the model closed by choosing a
    // student.
    if (model_.closed()) done(model_.accepted() ? Accepted : Rejected);
}
