/*
 * Holds one question list as a caption, a column layout and a flat row-major block of cell
 * strings, filled either from the pass just ended or from every question of the file. setColumns
 * runs before any cell is pushed, since each row is laid out against columns_.size(). fitColumns
 * then widens the designed widths from measured text, and columnWidths shares the window's spare
 * width among the stretching columns. Both lists read and write their place in the ListWin
 * section.
 */
#include "lists/QuestionListModel.h"

#include <algorithm>

#include "lists/QuestionListCells.h"
#include "lists/ReviewPass.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"

namespace {

const QString kSection = QStringLiteral("ListWin");
constexpr int kKindColumnWidth = 1440;
// A long answer may widen its column as far as the question column is designed wide; the
// rest shows in the cell's tooltip.
constexpr double kTextLimit = 4500;

}  // namespace

QuestionListModel::QuestionListModel(SettingsStore& settings) : settings_(settings) {}

void QuestionListModel::setColumns(const ProgramState& state, bool review) {
    // With no categories the 分野 column gets width 0, which hides it and keeps fitColumns from
    // measuring it.
    const int kindWidth = state.QuestionSet.KindCount > 0 ? kKindColumnWidth : 0;
    columns_.clear();
    // A review list starts with the position and verdict columns, so every shared column moves two
    // to the right.
    if (review) columns_ = {{QStringLiteral("問"), 240}, {QStringLiteral("判"), 130}};
    columns_.insert(columns_.end(), {
                                        {QStringLiteral("No."), 240},
                                        {QStringLiteral("重"), 120},
                                        {QStringLiteral("分野"), kindWidth},
                                        {QStringLiteral("定"), 120},
                                        {QStringLiteral("率"), 280},
                                        {QStringLiteral("状況"), 490},
                                        // The question takes the window's spare width instead.
                                        {QStringLiteral("問題"), 4500, 0, true},
                                        {QStringLiteral("正解"), 1440, kTextLimit, true},
                                    });
    if (review) columns_.push_back({QStringLiteral("解答"), 1440, kTextLimit});
    fitted_.clear();
    // Until fitColumns runs, the designed widths stand as the fitted ones.
    for (const ListColumn& column : columns_) fitted_.push_back(column.width);
}

void QuestionListModel::fillReviewList(const ProgramState& state, const ReviewPass& pass) {
    objectName_ = QStringLiteral("frmQList");
    caption_ = QStringLiteral("問題のおさらい - ") + state.QuestionSet.FileName;
    setColumns(state, true);
    // Rows are the fewest of the pass length (a negative one taken as 0), its order entries and
    // its results, so neither vector is read past its end.
    const size_t count = std::min(
        {static_cast<size_t>(std::max(pass.length, 0)), pass.order.size(), pass.results.size()});
    const int upper = std::min<int>(state.QuestionSet.QCount, state.Questions.upperBound());
    cells_.clear();
    cells_.reserve(count * columns_.size());
    for (size_t i = 0; i < count; ++i) {
        const int q = pass.order[i];
        cells_.push_back(QString::number(i + 1));
        cells_.push_back(resultMark(state.Marks, pass.results[i]));
        cells_.push_back(QString::number(q));
        // A number outside the file cannot come from a pass over it; its cells stay empty.
        if (q >= 1 && q <= upper)
            appendQuestionCells(cells_, state.QuestionSet, state.Marks, state.Questions(q));
        // Pads the row to all but its last cell: a skipped question gets empty cells, and the
        // answer always lands in the last column.
        cells_.resize((i + 1) * columns_.size() - 1);
        // The learner's own text, shown as typed but on one line.
        QString answer = i < pass.answers.size() ? pass.answers[i] : QString();
        cells_.push_back(answer.replace(u'\n', u' '));
    }
    rowCount_ = static_cast<int>(count);
}

void QuestionListModel::fillAllQuestionsList(const ProgramState& state) {
    objectName_ = QStringLiteral("frmAllQList");
    caption_ = QStringLiteral("問題の一覧/") + state.CurrentStudent +
               QStringLiteral("さんの成績 - ") + state.QuestionSet.FileName;
    setColumns(state, false);
    // Bounded by both the declared count and the stored questions, and by 0 when either is
    // negative.
    const int count =
        std::max(0, std::min<int>(state.QuestionSet.QCount, state.Questions.upperBound()));
    cells_.clear();
    cells_.reserve(static_cast<size_t>(count) * columns_.size());
    for (int q = 1; q <= count; ++q) {
        cells_.push_back(QString::number(q));
        appendQuestionCells(cells_, state.QuestionSet, state.Marks, state.Questions(q));
    }
    rowCount_ = count;
}

void QuestionListModel::fitColumns(const ListMetrics& metrics) {
    const size_t count = columns_.size();
    // Starts false for every column; only shown columns with a positive limit get measured.
    std::vector<bool> measured(count);
    for (size_t c = 0; c < count; ++c) {
        const ListColumn& column = columns_[c];
        fitted_[c] = column.width;
        if (column.width == 0) continue;
        fitted_[c] = std::max(fitted_[c], metrics.header(column.header));
        measured[c] = column.contentsLimit > 0;
    }
    for (int r = 0; r < rowCount_; ++r) {
        for (size_t c = 0; c < count; ++c) {
            if (!measured[c]) continue;
            const QString& text = cell(r, static_cast<int>(c));
            if (text.isEmpty()) continue;
            // A cell 6000 twips wide in a column limited to 4500 raises the width only to 4500; a
            // larger header width already taken in stays.
            fitted_[c] =
                std::max(fitted_[c], std::min(metrics.cell(text), columns_[c].contentsLimit));
            // A column at its limit cannot widen any more.
            if (fitted_[c] >= columns_[c].contentsLimit) measured[c] = false;
        }
    }
}

std::vector<double> QuestionListModel::columnWidths(double available) const {
    std::vector<double> widths = fitted_;
    double used = 0;
    double stretching = 0;
    for (size_t c = 0; c < columns_.size(); ++c) {
        used += widths[c];
        if (columns_[c].stretches) stretching += widths[c];
    }
    const double spare = available - used;
    // With no spare room or nothing that stretches, the fitted widths come back unchanged, even
    // when together they exceed `available`.
    if (spare <= 0 || stretching <= 0) return widths;
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].stretches) widths[c] += spare * widths[c] / stretching;
    return widths;
}

QStringList QuestionListModel::row(int row) const {
    QStringList result;
    for (size_t c = 0; c < columns_.size(); ++c) result << cell(row, static_cast<int>(c));
    return result;
}

void QuestionListModel::load() { place_ = settings_.readPlace(kSection, kDefaultPlace); }

void QuestionListModel::resized(double width, double height) {
    place_.Width = width;
    place_.Height = height;
}

void QuestionListModel::unload(double left, double top, double width, double height) {
    place_.Left = left;
    place_.Top = top;
    // The size goes through resized, so place_ holds the final outer place and size before it is
    // written.
    resized(width, height);
    settings_.writePlace(kSection, place_);
}

void QuestionListModel::endClicked() { closeRequested_ = true; }
