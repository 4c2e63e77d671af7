#include "lists/QuestionListWindow.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTreeView>
#include <algorithm>

#include "lists/QtQuestionListTable.h"
#include "lists/QuestionListModel.h"
#include "program/Twips.h"

QuestionListWindow::QuestionListWindow(QuestionListModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(model_.objectName());
    setWindowTitle(model_.caption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    QAction* end = menuBar_->addAction(QStringLiteral("終了(&X)"));
    end->setObjectName(QStringLiteral("mlEnd"));
    connect(end, &QAction::triggered, this, [this] {
        model_.endClicked();
        if (model_.closeRequested()) reject();
    });

    table_ = new QtQuestionListTable(model_, this);
    list_ = new QTreeView(this);
    list_->setObjectName(QStringLiteral("gr"));
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setSortingEnabled(false);
    list_->setAllColumnsShowFocus(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setModel(table_);
    QHeaderView* header = list_->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(0);
    for (size_t c = 0; c < model_.columns().size(); ++c)
        header->resizeSection(static_cast<int>(c), twipsToPixels(model_.columns()[c].width));

    resize(twipsToPixels(model_.width()), twipsToPixels(model_.height()));
    move(twipsToPixels(model_.left()), twipsToPixels(model_.top()));
    placeList();
}

ModalWindow<QuestionListModel> QuestionListWindow::modal(QWidget* owner) {
    return [owner](QuestionListModel& model) { QuestionListWindow(model, owner).exec(); };
}

void QuestionListWindow::done(int result) {
    if (!unloaded_) {
        unloaded_ = true;
        // A maximised window keeps the place it will come back to.
        const QRect place = isMaximized() ? normalGeometry() : QRect(pos(), size());
        model_.unload(pixelsToTwips(place.x()), pixelsToTwips(place.y()),
                      pixelsToTwips(place.width()), pixelsToTwips(place.height()));
    }
    QDialog::done(result);
}

void QuestionListWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    model_.resized(pixelsToTwips(width()), pixelsToTwips(height()));
    placeList();
}

void QuestionListWindow::placeList() {
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    // A menu bar taller than the frame allowance (large fonts) must not push the list out.
    list_->setGeometry(
        0, menuHeight, twipsToPixels(model_.listWidth()),
        std::min(twipsToPixels(model_.listHeight()), std::max(0, height() - menuHeight)));
}
