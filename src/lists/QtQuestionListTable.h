#pragma once

#include <QAbstractTableModel>

class QuestionListModel;

// Hands the list model's rows to the view as they are: the view asks only for the rows it
// draws, so 9999 rows appear without a row-by-row fill.
class QtQuestionListTable : public QAbstractTableModel {
    Q_OBJECT
  public:
    QtQuestionListTable(const QuestionListModel& list, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const QuestionListModel& list_;
};
