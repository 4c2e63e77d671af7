#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "program/WindowPlace.h"

struct ProgramState;
struct ReviewPass;
class SettingsStore;

struct ListColumn {
    QString header;
    int width = 0;  // twips; 0 hides the column
};

// frmQList and frmAllQList: the caption, columns and rows of one question list, and the place
// both windows share. Built afresh at every opening, like the window it feeds.
class QuestionListModel {
  public:
    explicit QuestionListModel(SettingsStore& settings);

    // FillQuestionList(0): the pass that has just ended, in asking order.
    void fillReviewList(const ProgramState& state, const ReviewPass& pass);
    // FillQuestionList(1): every question in file order, with the current student's figures.
    void fillAllQuestionsList(const ProgramState& state);

    void load();  // form Load: place and size from "ListWin"
    // form Resize, with the window's outer size in twips.
    void resized(double width, double height);
    // form Unload: the place and size the window closes with.
    void unload(double left, double top, double width, double height);
    void endClicked();  // mlEnd and the close box

    const QString& objectName() const { return objectName_; }
    const QString& caption() const { return caption_; }
    const std::vector<ListColumn>& columns() const { return columns_; }
    int rowCount() const { return rowCount_; }
    // Row and column from 0; every row has a cell for every column.
    const QString& cell(int row, int column) const {
        return cells_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(column)];
    }
    QStringList row(int row) const;

    double left() const { return place_.Left; }
    double top() const { return place_.Top; }
    double width() const { return place_.Width; }
    double height() const { return place_.Height; }
    // The list fills the window but for the frame; never below zero in a tiny window.
    double listWidth() const { return listWidth_; }
    double listHeight() const { return listHeight_; }

    bool closeRequested() const { return closeRequested_; }

  private:
    void setColumns(const ProgramState& state, bool review);

    SettingsStore& settings_;
    QString objectName_ = QStringLiteral("frmQList");
    QString caption_ = QStringLiteral("問題のおさらい");
    std::vector<ListColumn> columns_;
    // Row after row in one block: a long list is filled without an allocation per row.
    std::vector<QString> cells_;
    int rowCount_ = 0;
    static constexpr WindowPlace kDefaultPlace{15, 1440, 9555, 3435};
    WindowPlace place_ = kDefaultPlace;
    double listWidth_ = 0;
    double listHeight_ = 0;
    bool closeRequested_ = false;
};
