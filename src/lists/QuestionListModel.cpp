#include "lists/QuestionListModel.h"

#include <algorithm>

#include "lists/QuestionListCells.h"
#include "lists/ReviewPass.h"
#include "program/ProgramState.h"
#include "program/SettingsStore.h"

namespace {

const QString kSection = QStringLiteral("ListWin");
// What the window's frame, caption and menu bar take from its outer size.
constexpr double kFrameWidth = 120;
constexpr double kFrameHeight = 660;
constexpr int kKindColumnWidth = 1440;

}  // namespace

QuestionListModel::QuestionListModel(SettingsStore& settings) : settings_(settings) {
    resized(place_.Width, place_.Height);
}

void QuestionListModel::setColumns(const ProgramState& state, bool review) {
    const int kindWidth = state.QuestionSet.KindCount > 0 ? kKindColumnWidth : 0;
    columns_.clear();
    if (review) columns_ = {{QStringLiteral("問"), 240}, {QStringLiteral("判"), 130}};
    columns_.insert(columns_.end(), {
                                        {QStringLiteral("No."), 240},
                                        {QStringLiteral("重"), 120},
                                        {QStringLiteral("分野"), kindWidth},
                                        {QStringLiteral("定"), 120},
                                        {QStringLiteral("率"), 280},
                                        {QStringLiteral("状況"), 490},
                                        {QStringLiteral("問題"), 4500},
                                        {QStringLiteral("正解"), 1440},
                                    });
}

void QuestionListModel::fillReviewList(const ProgramState& state, const ReviewPass& pass) {
    objectName_ = QStringLiteral("frmQList");
    caption_ = QStringLiteral("問題のおさらい - ") + state.QuestionSet.FileName;
    setColumns(state, true);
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
        cells_.resize((i + 1) * columns_.size());
    }
    rowCount_ = static_cast<int>(count);
}

void QuestionListModel::fillAllQuestionsList(const ProgramState& state) {
    objectName_ = QStringLiteral("frmAllQList");
    caption_ = QStringLiteral("問題の一覧/") + state.CurrentStudent +
               QStringLiteral("さんの成績 - ") + state.QuestionSet.FileName;
    setColumns(state, false);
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

QStringList QuestionListModel::row(int row) const {
    QStringList result;
    for (size_t c = 0; c < columns_.size(); ++c) result << cell(row, static_cast<int>(c));
    return result;
}

void QuestionListModel::load() {
    place_ = settings_.readPlace(kSection, kDefaultPlace);
    resized(place_.Width, place_.Height);
}

void QuestionListModel::resized(double width, double height) {
    place_.Width = width;
    place_.Height = height;
    listWidth_ = std::max(0.0, width - kFrameWidth);
    listHeight_ = std::max(0.0, height - kFrameHeight);
}

void QuestionListModel::unload(double left, double top, double width, double height) {
    place_.Left = left;
    place_.Top = top;
    resized(width, height);
    settings_.writePlace(kSection, place_);
}

void QuestionListModel::endClicked() { closeRequested_ = true; }
