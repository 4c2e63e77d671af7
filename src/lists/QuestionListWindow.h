#pragma once

#include <QDialog>

#include "program/ModalWindow.h"
#include "program/QtOuterSize.h"

class QMenuBar;
class QTreeView;
class QuestionListModel;
class QtQuestionListTable;

// frmQList and frmAllQList: a report-view list of the model's rows under a one-entry menu.
class QuestionListWindow : public QDialog {
    Q_OBJECT
  public:
    QuestionListWindow(QuestionListModel& model, QWidget* parent);

    // The function the program hands to ShowReviewList and ShowAllQuestionsList.
    static ModalWindow<QuestionListModel> modal(QWidget* owner);

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitColumns();
    void spreadColumns();
    void placeList();

    QuestionListModel& model_;
    QMenuBar* menuBar_ = nullptr;
    QTreeView* list_ = nullptr;
    QtQuestionListTable* table_ = nullptr;
    QtOuterSize outerSize_;
    bool unloaded_ = false;
};
