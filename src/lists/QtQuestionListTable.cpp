/*
 * Adapts the question list model to Qt's table interface as a flat table: a valid parent has no
 * rows or columns, display and tooltip roles both return the model's cell text, and horizontal
 * headers come from the column titles.
 */
#include "lists/QtQuestionListTable.h"

#include "lists/QuestionListModel.h"

QtQuestionListTable::QtQuestionListTable(const QuestionListModel& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int QtQuestionListTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.rowCount();
}

int QtQuestionListTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.columns().size());
}

QVariant QtQuestionListTable::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // Bounds are checked here because cell() indexes its vector without any check.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    return list_.cell(index.row(), index.column());
}

QVariant QtQuestionListTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= columnCount()) return {};
    return list_.columns()[static_cast<size_t>(section)].header;
}
