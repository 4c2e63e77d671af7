#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <vector>

#include "program/WindowPlace.h"

struct ProgramState;
struct ReviewPass;
class SettingsStore;

struct ListColumn {
    QString header;
    int width = 0;  // twips as designed: the least the column gets; 0 hides it
    // How wide its cells may make the column; 0: they are not measured.
    double contentsLimit = std::numeric_limits<double>::infinity();
    bool stretches = false;  // shares the width the window has beyond every column
};

// How wide a text is on screen, in twips: in the list's cells and in its header.
struct ListMetrics {
    std::function<double(const QString&)> cell;
    std::function<double(const QString&)> header;
};

// frmQList and frmAllQList: the caption, columns and rows of one question list, and the place
// both windows share. Built afresh at every opening, like the window it feeds.
class QuestionListModel {
  public:
    explicit QuestionListModel(SettingsStore& settings);

    // FillQuestionList(0): the pass that has just ended, in asking order, with the answers given.
    void fillReviewList(const ProgramState& state, const ReviewPass& pass);
    // FillQuestionList(1): every question in file order, with the current student's figures.
    void fillAllQuestionsList(const ProgramState& state);

    // Widens each shown column to its header and, up to its limit, its widest cell: one pass
    // over the rows.
    void fitColumns(const ListMetrics& metrics);
    // The columns' widths in a list `available` twips wide: the fitted ones, with what is left
    // over shared by the stretching columns in proportion to their widths.
    std::vector<double> columnWidths(double available) const;

    void load();  // form Load: place and size from "ListWin"
    // form Resize, with the window's outer size in twips.
    void resized(double width, double height);
    // form Unload: the outer place and size the window closes with.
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

    bool closeRequested() const { return closeRequested_; }

  private:
    void setColumns(const ProgramState& state, bool review);

    SettingsStore& settings_;
    QString objectName_ = QStringLiteral("frmQList");
    QString caption_ = QStringLiteral("問題のおさらい");
    std::vector<ListColumn> columns_;
    std::vector<double> fitted_;  // twips, by column, once fitColumns has run
    // Row after row in one block: a long list is filled without an allocation per row.
    std::vector<QString> cells_;
    int rowCount_ = 0;
    static constexpr WindowPlace kDefaultPlace{15, 1440, 9555, 3435};
    WindowPlace place_ = kDefaultPlace;
    bool closeRequested_ = false;
};
